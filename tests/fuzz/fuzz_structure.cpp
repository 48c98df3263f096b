// libFuzzer target: bytes as a collection-structure file through its reader, as a file of the
// code page or of UTF-8 would be decoded. Built only with clang and VR_FUZZ; ctest runs it for a
// short while over tests/data/fuzz/structure.
#include "base/Cp1252.h"
#include "model/CollectionStructure.h"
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
    const wxString text = vr::DecodeTextFile(std::string_view(reinterpret_cast<const char*>(data), size));
    vr::CCollectionStructure structure;
    if (vr::ParseCollectionStructure(text, 3, structure) != vr::StructureRead::Ok)
        return 0;
    // every definition the reader gives is complete
    for (const vr::CFieldDef& def : structure.fields) {
        if (def.GetType() == vr::kFieldNone || def.GetTitle().empty())
            __builtin_trap();
    }
    return 0;
}
