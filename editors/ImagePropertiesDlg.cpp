/*
 * Builds the dialog that edits one picture's texts and flags, and answers the program's requests
 * for picture dialogs, file choosers and clipboard pictures. The constructor copies the given
 * fields into controls, and GetFields reads them back into a new structure, so nothing changes
 * until the caller takes that result. CWindowPictureUi is the link to the rest of the program: it
 * runs the dialog or a chooser and writes its output arguments only when the user accepts. Its
 * clipboard methods open the clipboard for one call at a time. InstallPictureUi has to run before
 * requests made through the two interfaces reach these windows.
 */
#include "editors/ImagePropertiesDlg.h"

#include "document/HelpTopics.h"
#include "document/ReferencedLists.h"
#include "base/LangString.h"
#include "controls/AutoCompleteEdit.h"
#include "controls/ChooserFolders.h"
#include "controls/ImageButton.h"
#include "controls/ImagePreview.h"
#include "controls/SideBanner.h"
#include "controls/SortedComboBox.h"
#include "controls/AppIcons.h"
#include "controls/HelpBook.h"
#include "controls/WindowHelpers.h"
#include "model/CatalogItem.h"
#include "model/CollectionData.h"
#include "model/DocumentAccess.h"
#include "imaging/ItemPicture.h"
#include "model/ItemImages.h"

#include <wx/checkbox.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/filedlg.h>
#include <wx/brush.h>
#include <wx/graphics.h>
#include <wx/pen.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace vr {

namespace {

constexpr int kGap = 8;
constexpr int kFieldWidth = 320;
const wxSize kButtonSize(90, 28);

constexpr unsigned kBannerTitle = 14401;   // "Image properties"
constexpr unsigned kBannerCaption = 14402; // "Set information about image or photo"
constexpr unsigned kViewFace = 14407;
constexpr unsigned kViewBack = 14408;
constexpr unsigned kViewFaceAndBack = 14409;

} // namespace

// Paints on a 32 by 32 canvas. Later shapes cover earlier ones, so the order of the drawing calls
// matters in both pictures.
wxBitmap CImagePropertiesDlg::BannerPicture(bool contact)
{
    return PaintPicture(32, [contact](wxGraphicsContext& gc) {
        if (contact) {
            // head and shoulders
            gc.SetPen(wxPen(wxColour(40, 70, 120), 1));
            gc.SetBrush(wxBrush(wxColour(90, 140, 210)));
            // The shoulders reach down to 18.5 + 18 = 36.5, past the canvas height of 32, so the
            // bottom edge cuts them off. The head is drawn afterwards and covers their top.
            gc.DrawEllipse(4.5, 18.5, 23, 18);
            gc.SetBrush(wxBrush(wxColour(240, 200, 160)));
            gc.DrawEllipse(9.5, 3.5, 13, 14);
            return;
        }
        // a framed landscape: sky, sun and a hill
        gc.SetPen(wxPen(wxColour(110, 80, 40), 2));
        gc.SetBrush(wxBrush(wxColour(170, 215, 250)));
        gc.DrawRectangle(2, 5, 28, 22);
        // Only the frame has an outline; without this change the sun and the hill would get the
        // brown border too.
        gc.SetPen(*wxTRANSPARENT_PEN);
        gc.SetBrush(wxBrush(wxColour(250, 210, 60)));
        gc.DrawEllipse(20, 8, 6, 6);
        gc.SetBrush(wxBrush(wxColour(70, 150, 60)));
        // The frame's pen is 2 wide around a rectangle from (2, 5) to (30, 27), so its inner edge
        // runs from x 3 to 29 and ends at y 26. The hill's base corners sit exactly there.
        wxGraphicsPath hill = gc.CreatePath();
        hill.MoveToPoint(3, 26);
        hill.AddLineToPoint(12, 14);
        hill.AddLineToPoint(19, 21);
        hill.AddLineToPoint(23, 17);
        hill.AddLineToPoint(29, 26);
        hill.CloseSubpath();
        gc.DrawPath(hill);
    });
}

// An owner "Austria" and a title "Front" give "Austria: Front". Only the owner is tested, so an
// empty title with an owner leaves "Austria: ".
wxString CImagePropertiesDlg::Caption(const wxString& ownerTitle, const wxString& imageTitle)
{
    return ownerTitle.empty() ? imageTitle : ownerTitle + wxS(": ") + imageTitle;
}

std::vector<wxString> CImagePropertiesDlg::ViewCandidates(const CCollectionLists* collection, const wxString& current)
{
    std::vector<wxString> candidates;
    // Compares whole texts, case included, and keeps the first occurrence, so the order of the add
    // calls is the order of the suggestions.
    auto add = [&candidates](const wxString& text) {
        if (std::find(candidates.begin(), candidates.end(), text) == candidates.end())
            candidates.push_back(text);
    };
    // The empty text comes first so that "no view" can be chosen. If the current view is empty or
    // a built-in one, the later add(current) changes nothing.
    add(wxString());
    for (unsigned id : {kViewFace, kViewBack, kViewFaceAndBack})
        add(CLangString(id).GetText());
    add(current);
    // These views go into the list without passing through add, so keeping them free of duplicates
    // is up to AddViewsToAutoComplete. Without a collection the list ends with the current view.
    if (collection)
        for (int kind : {kItemCountry, kItemCurrency, kItemQuality, kItemContact, kItemCollectible})
            ForEachObjectOfKind(*collection, kind,
                                [&candidates](const CCatalogItem& item) { item.GetImages().AddViewsToAutoComplete(candidates); });
    return candidates;
}

// The image pointer is kept for OnExif, so the image must outlive the dialog. The collection is
// read only while the suggestions are gathered here and is not stored.
CImagePropertiesDlg::CImagePropertiesDlg(wxWindow* parent, const CImageProperties& fields, const wxString& ownerTitle,
                                         bool ownerIsContact, const CItemImage* image,
                                         const CCollectionLists* collection)
    : wxDialog(parent, wxID_ANY, Caption(ownerTitle, fields.title), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_image(image), m_contact(ownerIsContact)
{
    auto* grid = new wxFlexGridSizer(2, kGap, kGap);
    grid->AddGrowableCol(1);
    // Fills the two cells of one grid row, label first. The grid places cells in the order they
    // are added, so the order of these calls is the order of the rows on screen.
    auto addRow = [this, grid](int labelId, unsigned text, wxWindow* field, int flags = wxALIGN_CENTER_VERTICAL) {
        grid->Add(new wxStaticText(this, labelId, CLangString(text).GetText()), 0, flags);
        grid->Add(field, 1, wxEXPAND);
    };
    m_url = new wxTextCtrl(this, kUrlId, fields.url, wxDefaultPosition, wxSize(kFieldWidth, -1));
    addRow(kUrlLabelId, 12607, m_url);
    m_title = new wxTextCtrl(this, kTitleId, fields.title);
    addRow(kTitleLabelId, 13606, m_title);
    m_type = new CSortedComboBox(this, kTypeId, wxDefaultPosition, wxDefaultSize);
    addRow(kTypeLabelId, 14403, m_type);

    auto* flags = new wxBoxSizer(wxHORIZONTAL);
    m_specimen = new wxCheckBox(this, kSpecimenId, CLangString(14405).GetText());
    m_specimen->SetValue(fields.specimen);
    m_sample = new wxCheckBox(this, kSampleId, CLangString(14406).GetText());
    m_sample->SetValue(fields.sample);
    flags->Add(m_specimen, 0, wxRIGHT, 2 * kGap);
    flags->Add(m_sample, 0);
    // Takes the label cell of this row, so that the check boxes line up with the fields in the
    // second column.
    grid->AddSpacer(0);
    grid->Add(flags, 0, wxEXPAND);

    m_comments = new wxTextCtrl(this, kCommentsId, fields.comments, wxDefaultPosition, wxSize(-1, 70),
                                wxTE_MULTILINE);
    addRow(kCommentsLabelId, 12616, m_comments, wxALIGN_TOP);
    m_copyrights = new wxTextCtrl(this, kCopyrightsId, fields.copyrights);
    addRow(kCopyrightsLabelId, 14404, m_copyrights);
    // Rows count from 0: file name 0, title 1, type 2, check boxes 3, comments 4. A row inserted
    // above the comments has to raise this index, or another row would take the extra height.
    grid->AddGrowableRow(4);

    CImageButton* ok = nullptr;
    CImageButton* cancel = nullptr;
    wxSizer* buttons = NewOkCancelRow(this, kButtonSize, &ok, &cancel);
    m_exif = new CImageButton(this, kExifId);
    m_exif->SetLabel(wxS("View &EXIF..."));
    m_exif->SetMinSize(kButtonSize);
    // Index 0 puts the button before everything NewOkCancelRow placed in the row.
    buttons->Insert(0, m_exif, 0, wxALIGN_CENTER_VERTICAL);
    // EXIF is a JPEG's only
    m_exif->Show(m_image && m_image->IsJpeg());

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 1, wxEXPAND | wxALL, kGap);
    top->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, kGap);
    SetSizerAndFit(top);

    m_banner = new CSideBanner;
    NewGUI_ConfigSideBanner(m_banner, this);
    m_banner->SetIcon(BannerPicture(ownerIsContact));
    m_banner->SetTitle(CLangString(kBannerTitle).GetText());
    m_banner->SetCaption(CLangString(kBannerCaption).GetText());
    // Measures the dialog again, because SetSizerAndFit ran before the banner was attached.
    top->SetSizeHints(this);

    // The completion helper is owned through the smart pointer, unlike the controls, which are
    // child windows that the dialog destroys itself.
    m_completion = std::make_unique<CAutoCompleteEdit>();
    m_completion->CreatePopup(m_type);
    m_completion->Init(1);
    m_completion->AddStrings(ViewCandidates(collection, fields.view));
    m_type->SetValue(fields.view);

    SetAffirmativeId(wxID_OK);
    SetEscapeId(wxID_CANCEL);
    BindHelpKey(*this, kHelpTopicImages);
    EnableEnhancedDrag(this);
    m_exif->Bind(wxEVT_BUTTON, &CImagePropertiesDlg::OnExif, this);
    m_title->SetFocus();
    CentreOnParent();
}

// Defined here and not in the header, because destroying the unique_ptr needs the full
// CAutoCompleteEdit type, which the header only declares.
CImagePropertiesDlg::~CImagePropertiesDlg() = default;

// Starts from a default structure and fills these seven members. It reads the live controls, so it
// must be called before the dialog object is destroyed, as EditImageProperties does after
// ShowModal.
CImageProperties CImagePropertiesDlg::GetFields() const
{
    CImageProperties fields;
    fields.title = m_title->GetValue();
    fields.url = m_url->GetValue();
    fields.copyrights = m_copyrights->GetValue();
    fields.comments = m_comments->GetValue();
    fields.view = m_type->GetValue();
    fields.specimen = m_specimen->GetValue();
    fields.sample = m_sample->GetValue();
    return fields;
}

void CImagePropertiesDlg::OnExif(wxCommandEvent&)
{
    if (m_image)
        ShowExifReport(*m_image);
}

// --- the picture seams answered by the program's windows

namespace {

// The picture formats taken from the clipboard, in the order they are preferred.
struct ClipboardFormat
{
    // The name the clipboard knows the format by, paired with the program's own code that
    // GetClipboardPicture reports.
    const wxChar* mime;
    int format;
};

// The two BMP names lead to one code. A clipboard offering both BMP and PNG gives PNG, since the
// search stops at the first match.
constexpr ClipboardFormat kClipboardFormats[] = {
    {wxS("image/png"), kPicturePng},   {wxS("image/bmp"), kPictureBmp},   {wxS("image/x-bmp"), kPictureBmp},
    {wxS("image/jpeg"), kPictureJpeg}, {wxS("image/gif"), kPictureGif},   {wxS("image/tiff"), kPictureTiff},
};

// The first of them the open clipboard offers, or null.
const ClipboardFormat* OfferedPictureFormat()
{
    for (const ClipboardFormat& candidate : kClipboardFormats)
        if (wxTheClipboard->IsSupported(wxDataFormat(candidate.mime)))
            return &candidate;
    return nullptr;
}

// Separate keys, so the folder last used for opening a picture and the one for saving are
// remembered apart.
const wxChar* const kPictureChooser = wxS("Picture");
const wxChar* const kPictureSaveChooser = wxS("PictureSave");

// Holds no data of its own, so one instance can serve both interfaces for the whole program.
class CWindowPictureUi : public IPictureUi, public IPictureClipboard
{
public:
    bool EditImageProperties(CItemImage& image, const ICollectionAccess* owner, const wxString& text, bool flag,
                             CImageProperties& fields) override
    {
        // Gives null when there is no owner or when it is another kind of ICollectionAccess; the
        // dialog then suggests only the built-in views and the current one.
        const auto* collection = dynamic_cast<const CCollectionLists*>(owner);
        CImagePropertiesDlg dialog(wxGetActiveWindow(), fields, text, flag, &image, collection);
        if (dialog.ShowModal() != wxID_OK)
            return false;
        fields = dialog.GetFields();
        return true;
    }

    bool ChooseImageFile(const wxString& title, const wxString& filter, wxString& path) override
    {
        wxFileDialog dialog(wxGetActiveWindow(), title, ChooserFolder(kPictureChooser), wxString(), filter,
                            wxFD_OPEN | wxFD_FILE_MUST_EXIST);
        if (dialog.ShowModal() != wxID_OK)
            return false;
        path = dialog.GetPath();
        RememberChooserFolder(kPictureChooser, path);
        return true;
    }

    // With the default extension "png", a typed "coin" comes back as "coin.png", while "coin.jpg"
    // stays as typed. On Cancel the path is left alone.
    bool ChooseSaveFile(const wxString& title, const wxString& filter, const wxString& defaultExtension,
                        const wxString& proposedName, wxString& path) override
    {
        wxFileDialog dialog(wxGetActiveWindow(), title, ChooserFolder(kPictureSaveChooser), proposedName, filter,
                            wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
        if (dialog.ShowModal() != wxID_OK)
            return false;
        path = dialog.GetPath();
        RememberChooserFolder(kPictureSaveChooser, path);
        // a name typed without a type gets the picture's
        if (!path.empty() && !defaultExtension.empty() && GetPathExtension(path).empty())
            path << wxS(".") << defaultExtension;
        return true;
    }

    bool HasClipboardImage() override
    {
        // The locker opens the clipboard and closes it again on leaving the method. The formats
        // are asked for only if opening succeeded.
        wxClipboardLocker locker;
        return !!locker && OfferedPictureFormat() != nullptr;
    }

    bool GetClipboardPicture(std::vector<uint8_t>& bytes, int& format) override
    {
        // Cleared before anything can fail, so a false result always comes with an empty vector;
        // format is written only on success.
        bytes.clear();
        wxClipboardLocker locker;
        if (!locker)
            return false;
        const ClipboardFormat* offered = OfferedPictureFormat();
        if (!offered)
            return false;
        // the file's bytes as they are: wx's bitmap object would decode them with its own
        // readers and no limits before the program could look at them
        wxCustomDataObject data{wxDataFormat(offered->mime)};
        if (!wxTheClipboard->GetData(data) || data.GetSize() == 0)
            return false;
        const auto* first = static_cast<const uint8_t*>(data.GetData());
        // Copied out because the data object, and its buffer with it, ends with this method.
        bytes.assign(first, first + data.GetSize());
        format = offered->format;
        return true;
    }

    bool SetClipboardImage(const wxImage& image) override
    {
        if (!image.IsOk())
            return false;
        wxClipboardLocker locker;
        // The clipboard takes ownership of the data object, so it is not deleted here. It is
        // created only once the clipboard is open.
        return !!locker && wxTheClipboard->SetData(new wxBitmapDataObject(wxBitmap(image)));
    }
};

} // namespace

void InstallPictureUi()
{
    // Static, because the program keeps using the pointers registered below after this function
    // returns.
    static CWindowPictureUi ui;
    SetPictureUi(&ui);
    SetPictureClipboard(&ui);
}

} // namespace vr
