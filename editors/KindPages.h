#pragma once
// The pages of the fields that only one collection kind has: coin and banknote details, books
// (and posters), stamps, discs, movies and medals. Each is a table of rows (FieldRowPage.h);
// the banknote and medal pages add what a table cannot say.
#include "editors/FieldRowPage.h"

#include <unordered_set>

namespace vr {

// The tables, one per page; a poster shows the book's rows.
const CRowPageTable& CoinInfoPageTable();
const CRowPageTable& BanknoteInfoPageTable();
const CRowPageTable& BookPageTable();
const CRowPageTable& PosterPageTable();
const CRowPageTable& StampPageTable();
const CRowPageTable& DiscPageTable();
const CRowPageTable& MoviePageTable();
const CRowPageTable& MedalPageTable();

class CItemPageCoinInfo : public CFieldRowPage
{
public:
    CItemPageCoinInfo() : CFieldRowPage(CoinInfoPageTable()) {}
};

// Euro notes also offer the names of the signatories of the euro.
class CItemPageBanknoteInfo : public CFieldRowPage
{
public:
    CItemPageBanknoteInfo() : CFieldRowPage(BanknoteInfoPageTable()) {}
    bool FillControls(bool first) override;
    // Whether a note of that country and currency is a euro note (case-blind).
    static bool IsEuroNote(const wxString& country, const wxString& currency);
};

class CItemPageBook : public CFieldRowPage
{
public:
    CItemPageBook() : CFieldRowPage(BookPageTable()) {}

protected:
    explicit CItemPageBook(const CRowPageTable& table) : CFieldRowPage(table) {}
};

// The book page for a poster collection.
class CItemPagePoster : public CItemPageBook
{
public:
    CItemPagePoster() : CItemPageBook(PosterPageTable()) {}
};

class CItemPageStamp : public CFieldRowPage
{
public:
    CItemPageStamp() : CFieldRowPage(StampPageTable()) {}
};

class CItemPageDisc : public CFieldRowPage
{
public:
    CItemPageDisc() : CFieldRowPage(DiscPageTable()) {}
};

class CItemPageMovie : public CFieldRowPage
{
public:
    CItemPageMovie() : CFieldRowPage(MoviePageTable()) {}
};

// The category list follows the civil box: civil or military defaults, then the categories of
// the collection's medals of the same sort, then an empty line.
class CItemPageMedal : public CFieldRowPage
{
public:
    CItemPageMedal() : CFieldRowPage(MedalPageTable()) {}
    bool ApplyToItem(CCatalogItem& item) override;
    bool FillControls(bool first) override;

    static constexpr int kCivilId = 1098;
    static constexpr int kCategoryId = 1490;

protected:
    void CreateControls() override;

private:
    void RebuildCategories(bool civil);
    void Remember(bool civil, const wxString& category);
    void OnCivil(wxCommandEvent& event);

    // the collection's categories by sort, in the order met
    std::vector<wxString> m_categories[2];
    std::unordered_set<wxString> m_known[2];
};

} // namespace vr
