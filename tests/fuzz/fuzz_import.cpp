// libFuzzer target: bytes as an import file, read as delimited text with each separator the
// import's file chooser offers (the automatic choice among them), and as XML, then prepared and
// matched as the import dialog does. Built only with clang and VR_FUZZ; ctest runs it for a short
// while over tests/data/fuzz/import.
#include "base/Cp1252.h"
#include "document/ImportCommand.h"
#include "exchange/ImportReader.h"
#include "model/ItemList.h"
#include "tests/fuzz/FuzzInit.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    return vrfuzz::InitWx() ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const wxString text = vr::DecodeTextFile(bytes);
    const std::vector<wxString> candidates{wxS("0"), wxS("a"), wxS("1990")};
    vr::CItemList rows(true);
    // the text filters: automatic, comma, semicolon, TAB (the last filter is XML)
    for (int filter = 1; filter < vr::kImportFilterCount; ++filter) {
        const wxChar separator = vr::ImportSeparatorOfFilter(filter);
        if (separator == vr::kImportAutoSeparator)
            vr::ReadImportTextAuto(text, rows);
        else
            vr::ReadImportTextRows(text, rows, separator);
        vr::PrepareImportRows(rows);
        vr::FindMatchingImportColumn(rows, candidates);
    }
    std::vector<wxString> names;
    wxString error;
    vr::ReadImportXmlRows(bytes, rows, names, error, wxS("fuzz.xml"));
    vr::PrepareImportRows(rows);
    vr::FindMatchingImportColumn(rows, candidates);
    return 0;
}
