// libFuzzer target: bytes as a collection document through the document's load, and through the
// file format's header read on a bare collection; what loads is stored and loaded again, which
// must give the same bytes.
// Built twice: with the test kind for every collection kind (fuzz_document), and with the
// program's own nine kinds (VR_FUZZ_PROGRAM_KINDS, fuzz_document_kinds), where the kind byte of
// the input's header chooses which kind's records are read.
// Built only with clang and VR_FUZZ; ctest runs them for a short while over their seeds.
#include "document/TamDocCore.h"
#include "base/Archive.h"
#include "model/CollectibleFactory.h"
#include "model/DocumentAccess.h"
#include "tests/fuzz/FuzzInit.h"
#ifdef VR_FUZZ_PROGRAM_KINDS
#include "kinds/KindFactory.h"
#else
#include "tests/kinds/TestKind.h"
#endif

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (!vrfuzz::InitWx())
        return 1;
#ifdef VR_FUZZ_PROGRAM_KINDS
    vr::InstallKindFactory();
#else
    vr::SetCollectibleFactory([](vr::CollectionKind kind) -> vr::CCatalogItem* {
        return kind <= vr::kKindCustom ? new vrtest::TestKind : nullptr;
    });
#endif
    return 0;
}

namespace {

bool Load(vr::CTamDocCore& doc, const void* data, size_t size)
{
    doc.DeleteContents();
    vr::CArchive ar(data, size);
    return doc.Serialize(ar);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    {
        vr::CCollectionData header;
        vr::CArchive ar(data, size);
        try {
            vr::CTamFileFormat(header).SerializeContents(ar, true);
        } catch (const vr::CArchiveException&) {
        }
    }
    vr::CTamDocCore doc;
    if (!Load(doc, data, size))
        return 0;
    std::vector<uint8_t> first;
    const bool stored = doc.StoreToBytes(first);
    if (!stored)
        return 0;
    // what this program wrote reads back whole and writes the same bytes
    vr::CTamDocCore again;
    if (!Load(again, first.data(), first.size()) || again.WasRecovered())
        __builtin_trap();
    std::vector<uint8_t> second;
    if (!again.StoreToBytes(second) || second != first)
        __builtin_trap();
    return 0;
}
