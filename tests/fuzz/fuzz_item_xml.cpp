// libFuzzer target: bytes as the item XML of a plug-in or of the web account, read onto a
// collectible of every kind. Built only with clang and VR_FUZZ; ctest runs it for a short while
// over tests/data/fuzz/item.
#include "kinds/Collectible.h"
#include "kinds/KindFactory.h"
#include "tests/fuzz/FuzzInit.h"

#include <cstddef>
#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    return vrfuzz::InitWx() ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // the plug-in runner hands over text it has decoded
    const wxString xml = wxString::FromUTF8(reinterpret_cast<const char*>(data), size);
    for (vr::CollectionKind kind = vr::kKindCoin; kind <= vr::kKindCustom; ++kind) {
        std::unique_ptr<vr::CCatalogItem> item(vr::MakeKindCollectible(kind));
        if (auto* collectible = dynamic_cast<vr::CCollectible*>(item.get()))
            collectible->LoadFromXml(xml);
    }
    return 0;
}
