#include "editors/EditorSettings.h"

#include "base/SettingsStore.h"

namespace vr {

bool AutoNumberNewCollectibles() { return GetSettingInt(wxS("Settings"), wxS("AutoCalcIndexID"), 1) != 0; }

wxRect SheetPlacement(const wxString& section, const wxSize& defaultSize)
{
    return wxRect(GetSettingInt(section, wxS("x"), 200), GetSettingInt(section, wxS("y"), 200),
                  GetSettingInt(section, wxS("cx"), defaultSize.x), GetSettingInt(section, wxS("cy"), defaultSize.y));
}

void SetSheetPlacement(const wxString& section, const wxRect& rect)
{
    WriteSettingInt(section, wxS("x"), rect.x);
    WriteSettingInt(section, wxS("y"), rect.y);
    WriteSettingInt(section, wxS("cx"), rect.width);
    WriteSettingInt(section, wxS("cy"), rect.height);
}

wxPoint BarcodeDialogPosition()
{
    return wxPoint(GetSettingInt(wxS("DlgBarcode"), wxS("PositionX"), 100),
                   GetSettingInt(wxS("DlgBarcode"), wxS("PositionY"), 100));
}

void SetBarcodeDialogPosition(const wxPoint& position)
{
    WriteSettingInt(wxS("DlgBarcode"), wxS("PositionX"), position.x);
    WriteSettingInt(wxS("DlgBarcode"), wxS("PositionY"), position.y);
}

bool AddsDefaultList(DefaultList list)
{
    const wxChar* key = wxS("AddDefaultMaterials");
    switch (list) {
    case DefaultList::CoinHerdTypes: key = wxS("AddDefaultCoinHerdTypes"); break;
    case DefaultList::Materials: key = wxS("AddDefaultMaterials"); break;
    case DefaultList::BookLanguages: key = wxS("AddDefaultBookLanguages"); break;
    case DefaultList::DiscTypes: key = wxS("AddDefaultDiscType"); break;
    case DefaultList::DiscCapacities: key = wxS("AddDefaultDiscCapacity"); break;
    case DefaultList::MovieGenres: key = wxS("AddDefaultMovieGenres"); break;
    case DefaultList::MovieLanguages: key = wxS("AddDefaultMovieLanguages"); break;
    case DefaultList::AwardTypes: key = wxS("AddDefaultAwardTypes"); break;
    case DefaultList::AwardCategories: key = wxS("AddDefaultAwardCategories"); break;
    }
    return GetSettingInt(wxS("Settings"), key, 1) != 0;
}

} // namespace vr
