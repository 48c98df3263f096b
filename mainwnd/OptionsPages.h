#pragma once
// The pages of the collection's options sheet and what closing it did, for those who open it
// (Collection > Options, a new custom collection, the web-account prompts). The Fields page is
// there only for a custom collection, the Web account page only while the web account is on.
#include "model/CollectionKind.h"

namespace vr {

enum class OptionsPage
{
    Summary,
    General,
    Fields,
    CustomFields,
    WebAccount,
};

// The tab index of a page in the sheet of a collection kind; -1 for Fields outside the custom
// kind.
constexpr int OptionsPageIndex(OptionsPage page, CollectionKind kind)
{
    const bool custom = kind == kKindCustom;
    switch (page) {
    case OptionsPage::Summary: return 0;
    case OptionsPage::General: return 1;
    case OptionsPage::Fields: return custom ? 2 : -1;
    case OptionsPage::CustomFields: return custom ? 3 : 2;
    case OptionsPage::WebAccount: return custom ? 4 : 3;
    }
    return -1;
}

// The Fields page of a custom collection, where a new one starts.
constexpr int kOptionsFieldsPage = OptionsPageIndex(OptionsPage::Fields, kKindCustom);

// What the sheet did to the collection once closed: nothing; changed it (the views hear of it);
// changed only the web account, which marks the document modified and nothing more.
enum class OptionsOutcome
{
    Unchanged,
    Changed,
    ModifiedOnly,
};

} // namespace vr
