#pragma once
// The collection object, second level: the four reference lists, the collection-wide texts and
// switches the document file carries (comments, owner, password text, item nouns, display-title
// template, picture, link and attachment switches, status and price switches, web-account
// strings), the item nouns and custom-field questions and the rows of the nodes that list objects.
#include "base/UserMessage.h"
#include "model/CollectionBase.h"
#include "model/CollectionKind.h"
#include "model/ModelSettings.h"
#include "model/ReferenceLists.h"

#include <wx/string.h>

#include <array>
#include <cstdint>

namespace vr {

class CContactEntry;
class CXmlFileWriter;

// The families and targets of the 15 switches; switch (family, target) is element
// family * 5 + target, the order the document file keeps them in.
constexpr int kSwitchCount = 15;

// Interface texts of the item nouns: kind k's singular is 12501 + 2k, its plural the next.
constexpr unsigned kIdsFirstKindNoun = 12501;
// The custom kind's nouns until the user writes others: "Collectible", "Collectibles".
constexpr unsigned kIdsCollectibleNoun = 64130;
constexpr unsigned kIdsCollectiblesNoun = 64131;

// The noun of a collection kind, singular or plural, first letter upper- or lower-cased: the
// interface texts for kinds 0-7, the collection's own nouns for kind 8 (none without a
// collection), empty for other kinds.
wxString MakeKindTitle(bool upper, bool singular, CollectionKind kind, const class CCollectionLists* collection);

class CCollectionLists : public CCollectionBase
{
public:
    CCollectionLists();

    void Reset() override;

    // --- reference lists

    CCurrencyList& GetCurrencies() { return m_currencies; }
    CCountryList& GetCountries() { return m_countries; }
    CQualityList& GetQualities() { return m_qualities; }
    CContactList& GetContacts() { return m_contacts; }
    const CCurrencyList& GetCurrencies() const { return m_currencies; }
    const CCountryList& GetCountries() const { return m_countries; }
    const CQualityList& GetQualities() const { return m_qualities; }
    const CContactList& GetContacts() const { return m_contacts; }
    // The contact of exactly that name, appended (unsorted) when there is none; null and
    // nothing added for an empty name.
    CContactEntry* GetOrAddContact(const wxString& name);
    // Deletes a reference entry from its list after every list that refers to it let go of it;
    // false when no list holds it.
    bool DeleteReferenceEntry(CCatalogItem* entry);

    // --- texts and switches of the document file

    const wxString& GetComments() const { return m_comments; }
    void SetComments(const wxString& text) { m_comments = text; }
    const wxString& GetOwner() const { return m_owner; }
    void SetOwner(const wxString& text) { m_owner = text; }
    const wxString& GetPasswordText() const { return m_password; }
    void SetPasswordText(const wxString& text) { m_password = text; }
    const wxString& GetItemNoun() const { return m_itemNoun; }
    void SetItemNoun(const wxString& text) { m_itemNoun = text; }
    const wxString& GetItemNounPlural() const { return m_itemNounPlural; }
    void SetItemNounPlural(const wxString& text) { m_itemNounPlural = text; }
    // The template as stored (may be empty).
    const wxString& GetStoredTitleTemplate() const { return m_titleTemplate; }
    void SetTitleTemplate(const wxString& text) { m_titleTemplate = text; }
    const wxString& GetWebUserName() const { return m_webUserName; }
    void SetWebUserName(const wxString& text) { m_webUserName = text; }
    const wxString& GetWebPassword() const { return m_webPassword; }
    void SetWebPassword(const wxString& text) { m_webPassword = text; }

    uint32_t GetSwitch(int family, int target) const { return m_switches[family * 5 + target]; }
    void SetSwitch(int family, int target, uint32_t value) { m_switches[family * 5 + target] = value; }
    // The 15 switches in file order.
    std::array<uint32_t, kSwitchCount>& GetSwitches() { return m_switches; }
    // One family of switches from the settings, with their defaults.
    void ReadSwitchesFromSettings(int family);
    void ReadAllSwitchesFromSettings();
    uint32_t GetStatusesUsed() const override { return m_statusesUsed; }
    void SetStatusesUsed(uint32_t value) { m_statusesUsed = value; }
    uint32_t GetPricesUsed() const override { return m_pricesUsed; }
    void SetPricesUsed(uint32_t value) { m_pricesUsed = value; }

    // --- nouns and titles

    // The item noun or its plural, first letter upper- or lower-cased; the nouns the program
    // gives in English read in the interface language (the file keeps them as stored).
    wxString GetItemTitle(bool upper, bool singular) const override;
    // The singular noun of the open kind as the plug-in options name it: the built-in texts for
    // kinds 0-7 (never a translation), the item noun for the custom kind.
    wxString GetKindName() const;
    // The template of the open kind from the settings ("CollectibleTitle"), its tags written in
    // capitals brought to small letters; "#[index] [title]" for the custom kind.
    wxString GetDefaultTitleTemplate() const;
    // The stored template, or "#[index] [title]" when it is empty.
    wxString GetTitleTemplate() const override;

    // --- custom fields (user fields of a custom collection, else the five custom fields)

    wxString GetCustomFieldTitle(int index) const;
    wxString GetCustomColumnTitle(int index) const { return GetCustomFieldTitle(index); }
    int GetCustomFieldCount() const;
    wxString GetCustomFieldTag(int index) const;
    wxString GetCustomFieldSqlType(int index) const;
    // The first definition whose tag equals the text exactly; -1 when none.
    int FindFieldByTag(const wxString& tag) const;

    // --- the collection-structure file (model/CollectionStructure.h)

    // The item nouns, the title template and the field definitions through the writer.
    void SaveStructureFile(CXmlFileWriter& writer) const;
    // The same into a file, in the code page the structure file keeps; false, with the reason in
    // `error`, when the file cannot be written (an existing file then stays as it was).
    bool SaveStructureFile(const wxString& path, wxString* error = nullptr) const;
    // Reads a structure file: the title texts it gives replace the collection's and its fields
    // are appended to the definitions. With `replace` the containers with their collectibles
    // and the definitions go first. Nothing changes unless the whole file parsed and held a
    // title text or a field; otherwise the result is false and `error` gets the message
    // (msg::kStructureUnreadable or msg::kStructureEmpty, with the path).
    bool LoadStructureFile(const wxString& path, bool replace = false, CUserMessage* error = nullptr);

    // --- rows of a tree node

    // The rows of the collection, a container, a reference list or the search results in a new
    // list owned by the caller, which only refers to them and loses an object before it is
    // destroyed; null for other node kinds (the statistics object makes their rows).
    CItemList* BuildNodeItems(int nodeKind);

    // --- what the collection tree asks

    // The prices switch: while it is off the collection keeps no prices.
    bool UsesPrices() const;
    // The title of the field the statistics by field are about.
    wxString GetStatisticsFieldTitle() const;
    // The field the "By Field" statistics are about (a custom field, or a user field of a custom
    // collection); the document answers from its main view.
    int GetStatisticsFieldIndex() const override { return 0; }

    // --- what catalogue objects and containers ask

    CCustomFieldSettings* GetReferenceListFieldSettings(int itemKind) override;
    CCurrencyList* GetCurrencyList() override { return &m_currencies; }
    CCountryList* GetCountryList() override { return &m_countries; }
    CQualityList* GetQualityList() override { return &m_qualities; }
    CContactList* GetContactList() override { return &m_contacts; }
    void GetItemNouns(wxString& singular, wxString& plural, wxString& titleTemplate) const override;

private:
    CCurrencyList m_currencies;
    CCountryList m_countries;
    CQualityList m_qualities;
    CContactList m_contacts;
    wxString m_comments;
    wxString m_owner;
    wxString m_password;
    std::array<uint32_t, kSwitchCount> m_switches{};
    uint32_t m_statusesUsed = 1;
    uint32_t m_pricesUsed = 1;
    wxString m_itemNoun;
    wxString m_itemNounPlural;
    wxString m_titleTemplate;
    wxString m_webUserName;
    wxString m_webPassword;
};

} // namespace vr
