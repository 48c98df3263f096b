#include "app/doc/TamDocCore.h"

#include "base/AppContext.h"
#include "base/Archive.h"
#include "base/FileIO.h"
#include "base/SettingsStore.h"
#include "model/CollectibleAccess.h"
#include "model/FieldValue.h"
#include "model/ReferenceEntries.h"
#include "model/ReferenceUpdates.h"

#include <wx/intl.h>

#include <exception>

namespace vr {

namespace {

const wxString kSettings = wxS("Settings");

bool IsCurrencyKindOfOldFiles(CollectionKind kind)
{
    return kind == kKindCoin || kind == kKindBanknote || kind == kKindStamp;
}

} // namespace

CTamDocCore::CTamDocCore() = default;
CTamDocCore::~CTamDocCore() = default;

uint32_t CTamDocCore::GetItemTotal() const
{
    return static_cast<uint32_t>(GetAllItems()->GetCount() + GetCurrencies().GetCount() +
                                 GetCountries().GetCount() + GetQualities().GetCount() +
                                 GetContacts().GetCount());
}

void CTamDocCore::DeleteContents()
{
    Reset();
    m_pathName.clear();
    m_modified = false;
}

bool CTamDocCore::SerializeContents(CArchive& ar, bool headerOnly)
{
    return ar.IsStoring() ? Store(ar) : Load(ar, headerOnly);
}

bool CTamDocCore::Store(CArchive& ar)
{
    const uint32_t total = GetItemTotal();
    AppHost().BeginProgress(total);
    ar.WriteByte(kDocFileVersion);
    ar.WriteString(GetComments());
    ar.WriteString(GetOwner());
    ar.WriteString(GetRootContainer()->GetName());
    ar.WriteString(GetPasswordText());
    ar.WriteDWord(total);
    ar.WriteByte(static_cast<uint8_t>(GetCurrentNodeKind()));
    ar.WriteByte(GetCurrentCollectionKind());
    if (!StoreContainers(ar) || !GetCurrencies().Serialize(ar) || !GetCountries().Serialize(ar) ||
        !GetQualities().Serialize(ar) || !GetContacts().Serialize(ar) || !GetFieldDefs().Serialize(ar))
        return false;
    ar.WriteString(GetItemNoun());
    ar.WriteString(GetItemNounPlural());
    ar.WriteString(GetStoredTitleTemplate());
    for (uint32_t value : GetSwitches())
        ar.WriteDWord(value);
    ar.WriteDWord(GetStatusesUsed());
    ar.WriteDWord(GetPricesUsed());
    ar.WriteString(GetWebUserName());
    ar.WriteString(GetWebPassword());
    return SerializeViewStates(ar);
}

bool CTamDocCore::Load(CArchive& ar, bool headerOnly)
{
    const uint8_t version = ar.ReadByte();
    if (version < kDocFileOldestVersion || version > kDocFileVersion)
        return false;
    const wxString comments = ar.ReadString();
    const wxString owner = ar.ReadString();
    const wxString title = ar.ReadString();
    const wxString password = ar.ReadString();
    SetComments(comments);
    SetOwner(owner);
    SetPasswordText(password);
    if (headerOnly) {
        GetRootContainer()->SetName(title);
        return true;
    }

    const uint32_t total = ar.ReadDWord();
    AppHost().BeginProgress(total + 6);
    ar.ReadByte(); // the node kind saved has no effect: a file always opens on the collection
    const CollectionKind kind = ar.ReadByte();
    SetCurrentCollectionKind(kind);

    const bool containersRead =
        version >= 12 ? LoadContainers(ar, title) : LoadRootContainer(ar, title);
    if (!containersRead)
        return version >= 10 ? RecoverPartialLoad() : false;

    if ((version >= 9 || IsCurrencyKindOfOldFiles(kind)) && !GetCurrencies().Serialize(ar))
        return false;
    if (!GetCountries().Serialize(ar) || !GetQualities().Serialize(ar))
        return false;
    if (version >= 6 && !GetContacts().Serialize(ar))
        return false;

    if (version >= 8) {
        if (!GetFieldDefs().Serialize(ar))
            return false;
        SetItemNoun(ar.ReadString());
        SetItemNounPlural(ar.ReadString());
        SetTitleTemplate(ar.ReadString());
    } else {
        GetFieldDefs().RemoveAll();
        SetItemNoun(MakeKindTitle(true, true, kind, this));
        SetItemNounPlural(MakeKindTitle(true, false, kind, this));
        SetTitleTemplate(GetDefaultTitleTemplate());
    }

    if (version >= 7) {
        for (int family : {kSwitchImages, kSwitchLinks}) {
            for (int target = 0; target < 5; ++target)
                SetSwitch(family, target, ar.ReadDWord());
        }
    } else {
        ReadSwitchesFromSettings(kSwitchImages);
        ReadSwitchesFromSettings(kSwitchLinks);
    }
    if (version >= 11) {
        for (int target = 0; target < 5; ++target)
            SetSwitch(kSwitchAttaches, target, ar.ReadDWord());
    } else {
        ReadSwitchesFromSettings(kSwitchAttaches);
    }
    SetStatusesUsed(version >= 10 ? ar.ReadDWord() : 1);
    SetPricesUsed(version >= 11 ? ar.ReadDWord() : 1);
    if (version >= 13) {
        SetWebUserName(ar.ReadString());
        SetWebPassword(ar.ReadString());
    }
    if (version >= 10 && !SerializeViewStates(ar))
        return false;

    SortReferenceLists();
    RepairCustomFieldValues();
    return true;
}

void CTamDocCore::SortReferenceLists()
{
    SortEntriesByColumn(GetCurrencies(), kSortColumnOthers);
    SortEntriesByColumn(GetCountries(), kSortColumnOthers);
    SortEntriesByColumn(GetQualities(), kSortColumnQuality);
    SortEntriesByColumn(GetContacts(), kSortColumnOthers);
}

int CTamDocCore::RepairCustomFieldValues()
{
    const CFieldDefs& defs = GetFieldDefs();
    if (defs.IsEmpty())
        return 0;
    unsigned long repairs = 0;
    const CContainer* all = GetAllItems();
    for (size_t i = 0; i < all->GetCount(); ++i) {
        ICollectibleAccess* item = AsCollectible(all->GetAt(i));
        CFieldValues* values = item ? item->GetFieldValues() : nullptr;
        if (!values)
            continue;
        while (values->GetCount() < defs.GetCount()) {
            values->Add(CFieldValue());
            ++repairs;
        }
        for (size_t d = 0; d < defs.GetCount(); ++d) {
            if (values->GetAt(d).GetType() != defs.GetAt(d).GetType()) {
                values->ElementAt(d).SetType(defs.GetAt(d).GetType());
                ++repairs;
            }
        }
    }
    if (repairs > 0) {
        AppHost().ShowMessage(
            wxString::Format(wxS("In collection document there was %lu fields with wrong type.\r\n"
                                 "All these fields are successfully repaired without any lost of your data.\r\n"
                                 "Just re-save your collection with VR 3.60 (current version) or higher."),
                             repairs),
            wxOK | wxICON_EXCLAMATION);
        SetModifiedFlag(true);
    }
    return static_cast<int>(repairs);
}

bool CTamDocCore::RecoverPartialLoad()
{
    if (GetAllItems()->GetCount() == 0)
        return false;
    m_recovered = true;
    AddNewCollectionDefaults();
    ReadSwitchesFromSettings(kSwitchAttaches);
    SortReferenceLists();
    AppHost().ShowMessage(
        wxS("Note: Not all collectibles were loaded due to file corruption.\n"
            "We are strongly recommend you to save current collection with different filename (or just make back up).\n"
            "Also, you can contact Vandrel developers in order to recover your collection dat file.\n\n"
            "Web:\n\thttps://vandrel.example.org"),
        wxOK | wxICON_ERROR);
    if (GetCurrentCollectionKind() == kKindCustom) {
        const CContainer* root = GetRootContainer();
        ICollectibleAccess* first = root->GetCount() > 0 ? AsCollectible(root->GetAt(0)) : nullptr;
        CFieldValues* values = first ? first->GetFieldValues() : nullptr;
        if (values) {
            CFieldDefs& defs = GetFieldDefs();
            defs.RemoveAll();
            for (size_t i = 0; i < values->GetCount(); ++i) {
                CFieldDef def(kFieldString, wxString::Format(wxS("Field%d"), static_cast<int>(i + 1)), wxString());
                def.MakeTag(static_cast<int>(i));
                defs.Add(def);
            }
        }
    }
    return true;
}

bool CTamDocCore::AddQualityGrade(const wxString& title, int points, const wxString& description)
{
    auto* entry = new CQualityEntry();
    entry->SetTitle(title);
    entry->SetPoints(points);
    entry->GetCommentsRef().SetText(description);
    GetQualities().Add(entry);
    return true;
}

void CTamDocCore::AddNewCollectionDefaults()
{
    const CollectionKind kind = GetCurrentCollectionKind();
    if (GetSettingBool(kSettings, wxS("NewLoadQuality"), true)) {
        struct Grade { const char* title; int points; };
        static const Grade coin[] = {{"MS-70", 70}, {"MS-69", 69}, {"MS-68", 68}, {"MS-67", 67}, {"MS-66", 66},
                                     {"MS-65", 65}, {"MS-64", 64}, {"MS-63", 63}, {"MS-62", 62}, {"MS-61", 61},
                                     {"MS-60", 60}};
        static const Grade banknote[] = {{"Uncirculated", 50}, {"About Uncirculated", 45}, {"Extremely Fine", 40},
                                         {"Very Fine", 30},    {"Fine", 25},                {"Very Good", 20},
                                         {"Good", 15},         {"Fair", 10},                {"Poor", 5}};
        static const Grade other[] = {{"Extremely Fine", 70}, {"Very Fine", 60}, {"Fine", 50}, {"Very Good", 40},
                                      {"Good", 30},           {"Fair", 20},      {"Poor", 10}};
        static const char* const unspecified[] = {"coin", "banknote", "poster", "stamp",
                                                  "book", "disc",     "movie",  "medal"};
        auto addAll = [this](const auto& grades) {
            for (const Grade& g : grades)
                AddQualityGrade(wxString::FromAscii(g.title), g.points, wxString());
        };
        if (kind == kKindCoin)
            addAll(coin);
        else if (kind == kKindBanknote)
            addAll(banknote);
        else
            addAll(other);
        wxString na;
        if (kind < 8)
            na = wxString::Format(wxS("Quality is unspecified for given %s."), unspecified[kind]);
        AddQualityGrade(wxS("N/A"), 0, na);
    }
    m_silent = true;
    if (HasCountries() && GetSettingBool(kSettings, wxS("NewLoadCountries"), true))
        UpdateCountriesList(GetCountries(), kind, true);
    if (HasCurrencies() && GetSettingBool(kSettings, wxS("NewLoadCurrencies"), true))
        UpdateCurrenciesList(GetCurrencies(), true);
    m_silent = false;
}

DocLoadResult CTamDocCore::LoadFile(const wxString& path, wxString* error)
{
    DeleteContents();
    std::string data;
    if (!ReadWholeFile(path, data)) {
        if (error)
            *error = wxS("Unable to open specified file.");
        return DocLoadResult::Failed;
    }
    bool ok = false;
    m_recovered = false;
    m_busy = true;
    try {
        CArchive ar(std::vector<uint8_t>(data.begin(), data.end()));
        ok = SerializeContents(ar, false);
    } catch (const std::exception&) {
        // a file that ends early or carries an impossible size fails like any other damage
        ok = false;
    }
    m_busy = false;
    if (!ok) {
        AppHost().EndProgress();
        if (error)
            *error = wxS("Unable to load/save specified file.\nFile can be corrupted.");
        // never bound to the file: a later save cannot put a half-read collection over it
        m_pathName.clear();
        return DocLoadResult::Failed;
    }
    GetCurrentNode().Set(kNodeCollection);
    if (m_recovered) {
        // the rescued part must not replace the damaged file without a new name
        m_pathName.clear();
        SetModifiedFlag(true);
        return DocLoadResult::Recovered;
    }
    m_pathName = path;
    return DocLoadResult::Loaded;
}

bool CTamDocCore::ReadHeaderOnly(const wxString& path, wxString& title, wxString& passwordText)
{
    std::string data;
    if (!ReadWholeFile(path, data))
        return false;
    try {
        CArchive ar(std::vector<uint8_t>(data.begin(), data.end()));
        const uint8_t version = ar.ReadByte();
        if (version < kDocFileOldestVersion || version > kDocFileVersion)
            return false;
        ar.ReadString();
        ar.ReadString();
        title = ar.ReadString();
        passwordText = ar.ReadString();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool CTamDocCore::StoreToBytes(std::vector<uint8_t>& bytes)
{
    CArchive ar;
    bool ok = false;
    m_busy = true;
    try {
        ok = SerializeContents(ar, false);
    } catch (const std::exception&) {
        ok = false;
    }
    m_busy = false;
    AppHost().EndProgress();
    if (ok)
        bytes = ar.TakeBytes();
    return ok;
}

bool CTamDocCore::SaveFile(const wxString& path, wxString* error)
{
    if (GetSettingBool(kSettings, wxS("CreateBackup"), false) && !m_pathName.empty()) {
        std::string previous;
        // an unreadable or empty old file gives no backup; the save goes on
        if (ReadWholeFile(m_pathName, previous) && !previous.empty()) {
            const wxString backup = m_pathName + wxS(".bak");
            if (!WriteFileAtomically(backup, previous, error)) {
                if (error)
                    *error = wxString::Format(wxS("Unable to write the backup file %s."), backup);
                return false;
            }
        }
    }
    std::vector<uint8_t> bytes;
    if (!StoreToBytes(bytes)) {
        if (error)
            *error = wxS("Unable to load/save specified file.\nFile can be corrupted.");
        return false;
    }
    wxString why;
    if (!WriteFileAtomically(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                             &why)) {
        if (error)
            *error = wxS("Failed to save document.") + (why.empty() ? wxString() : wxS("\n") + why);
        return false;
    }
    m_pathName = path;
    SetModifiedFlag(false);
    return true;
}

} // namespace vr
