#pragma once
// The first tabs of the reference entries: a country (name, whether it still exists, the years
// it existed, its flag), a currency (name and where the name comes from) and a quality grade
// (mark, name, and its comments to read). A changed name goes through the entry's title
// operation, which renames the entry in every collectible that names it.
#include "editors/FieldValidators.h"
#include "editors/ItemPage.h"

#include <cstdint>

class wxCheckBox;
class wxStaticBitmap;
class wxStaticText;
class wxTextCtrl;

namespace vr {

class CCatalogItem;

// The name of an entry. Emptying the name of an entry that has one does not validate: the
// collectibles that name the entry would lose the name with it.
class CEntryTitleValidator : public CTextValidator
{
public:
    // `named`: whether the entry had a name when the page took it.
    CEntryTitleValidator(wxString* value, const bool* named) : CTextValidator(value), m_named(named) {}
    CEntryTitleValidator(const CEntryTitleValidator&) = default;
    wxObject* Clone() const override { return new CEntryTitleValidator(*this); }
    bool Validate(wxWindow* parent) override;

private:
    const bool* m_named;
};

// What the three pages share: the title field and its label.
class CEntryPage : public CItemPage
{
public:
    enum
    {
        kTitleId = 1002,
    };

    wxTextCtrl* GetTitleEdit() const { return m_titleEdit; }

protected:
    // Takes the entry when it is of `kind`; keeps its title.
    bool TakeEntry(CCollectionData* collection, CCatalogItem* item, int kind);
    // The title label and field as the grid's row; `label` when the page has made it already.
    void AddTitleRow(class CPageGrid& grid, wxWindowID id = kTitleId, wxStaticText* label = nullptr);
    // Renames the entry when the title changed; true when it did.
    bool ApplyTitle(CCatalogItem& entry) const;
    // The entry to write to: the object when it is of `kind` and the page is ready.
    CCatalogItem* EntryToWrite(CCatalogItem& item, int kind) const;

    wxString m_title;
    bool m_named = false;
    wxStaticText* m_titleLabel = nullptr;
    wxTextCtrl* m_titleEdit = nullptr;
};

class CItemPageCountry : public CEntryPage
{
public:
    enum
    {
        kExistsId = 1001,
        kFromYearId = 1024,
        kTillYearId = 1031,
        kFromSetId = 1041,
        kTillSetId = 1042,
        kFlagId = 1049,
    };

    bool SetItem(CCollectionData* collection, CCatalogItem* item) override;
    bool ApplyToItem(CCatalogItem& item) override;
    bool FillControls(bool first) override;
    void LoadTexts() override;

    wxCheckBox* GetExistsBox() const { return m_existsBox; }
    wxCheckBox* GetFromBox() const { return m_fromBox; }
    wxCheckBox* GetTillBox() const { return m_tillBox; }
    wxTextCtrl* GetFromEdit() const { return m_fromEdit; }
    wxTextCtrl* GetTillEdit() const { return m_tillEdit; }
    wxStaticBitmap* GetFlag() const { return m_flag; }
    int GetFlagIndex() const { return m_flagIndex; }

protected:
    void CreateControls() override;

private:
    // A year box ticked or cleared: its year field follows.
    void OnYearBox(wxCommandEvent& event);
    void EnableYears();

    int32_t m_fromYear = 0;
    int32_t m_tillYear = 0;
    bool m_exists = true;
    bool m_fromSet = false;
    bool m_tillSet = false;
    int16_t m_flagIndex = -1;

    wxStaticBitmap* m_flag = nullptr;
    wxCheckBox* m_existsBox = nullptr;
    wxCheckBox* m_fromBox = nullptr;
    wxCheckBox* m_tillBox = nullptr;
    wxTextCtrl* m_fromEdit = nullptr;
    wxTextCtrl* m_tillEdit = nullptr;
};

class CItemPageCurrency : public CEntryPage
{
public:
    enum
    {
        kOriginId = 1124,
    };

    bool SetItem(CCollectionData* collection, CCatalogItem* item) override;
    bool ApplyToItem(CCatalogItem& item) override;
    bool FillControls(bool) override { return true; }
    void LoadTexts() override;

    wxTextCtrl* GetOriginEdit() const { return m_originEdit; }

protected:
    void CreateControls() override;

private:
    wxString m_origin;
    wxStaticText* m_originLabel = nullptr;
    wxTextCtrl* m_originEdit = nullptr;
};

class CItemPageQuality : public CEntryPage
{
public:
    enum
    {
        kPointsId = 1013,
        kCommentsId = 1034,
    };

    bool SetItem(CCollectionData* collection, CCatalogItem* item) override;
    bool ApplyToItem(CCatalogItem& item) override;
    bool FillControls(bool first) override;
    void LoadTexts() override;

    wxTextCtrl* GetPointsEdit() const { return m_pointsEdit; }
    wxTextCtrl* GetCommentsText() const { return m_commentsText; }
    wxStaticText* GetCommentsLabel() const { return m_commentsLabel; }

protected:
    void CreateControls() override;

private:
    int32_t m_points = 0;
    wxString m_comments;
    wxStaticText* m_pointsLabel = nullptr;
    wxStaticText* m_commentsLabel = nullptr;
    wxTextCtrl* m_pointsEdit = nullptr;
    wxTextCtrl* m_commentsText = nullptr;
};

} // namespace vr
