#pragma once
// The pages of the item editor, one maker each, in the order of the sheet's tabs. A maker
// that returns null stands for a page the program does not have yet.
#include <memory>

namespace vr {

class CItemPage;

std::unique_ptr<CItemPage> MakeMoneyPage();          // coins and banknotes
std::unique_ptr<CItemPage> MakePosterPage();
std::unique_ptr<CItemPage> MakeStampPage();
std::unique_ptr<CItemPage> MakeBookPage();
std::unique_ptr<CItemPage> MakeDiscPage();
std::unique_ptr<CItemPage> MakeMoviePage();
std::unique_ptr<CItemPage> MakeMedalPage();
std::unique_ptr<CItemPage> MakeUserFieldsPage();     // the custom kind's fields
std::unique_ptr<CItemPage> MakeCoinInfoPage();
std::unique_ptr<CItemPage> MakeBanknoteInfoPage();
std::unique_ptr<CItemPage> MakeCountryPage();
std::unique_ptr<CItemPage> MakeCurrencyPage();
std::unique_ptr<CItemPage> MakeQualityPage();
std::unique_ptr<CItemPage> MakeContactPage();
std::unique_ptr<CItemPage> MakeAddressPage();       // the contact's address
std::unique_ptr<CItemPage> MakeCollectionPage();
std::unique_ptr<CItemPage> MakeImagesPage();
std::unique_ptr<CItemPage> MakePricePage();
std::unique_ptr<CItemPage> MakeQualityLevelPage();
std::unique_ptr<CItemPage> MakeCustomPage();        // the five custom fields of every list
std::unique_ptr<CItemPage> MakeStatusPage();        // ownership and loan history
std::unique_ptr<CItemPage> MakeLinksPage();         // web links grouped by category
std::unique_ptr<CItemPage> MakeAttachmentsPage();   // inserted files and links to files
std::unique_ptr<CItemPage> MakeCollectiblesPage();  // the collectibles that name an entry
std::unique_ptr<CItemPage> MakeCommentsPage();      // plain text
std::unique_ptr<CItemPage> MakeRichCommentsPage();  // the rich-text editor

} // namespace vr
