#pragma once
// The coloured strip across the top of many dialogs: a horizontal gradient 50 pixels high with
// a bold title, a smaller caption below it, an optional note at the right end of the caption's
// first line and an icon at the left, closed by a line along its lower edge.
//
// A dialog makes one (unattached) and hands it to NewGUI_ConfigSideBanner once its controls are
// laid out; the banner becomes the first row of the dialog's sizer and the dialog grows by its
// height. The dialog then sets the icon and the texts.
#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/window.h>

class wxDialog;

namespace vr {

class CSideBanner : public wxWindow
{
public:
    static constexpr int kHeight = 50;
    // wx takes ids below 32767 only
    static constexpr wxWindowID kDefaultId = 0x7FF0;
    // Where the title starts and the caption sits relative to it.
    static constexpr int kMarginX = 5;
    static constexpr int kMarginY = 3;
    static constexpr int kCaptionIndent = 4;
    static constexpr int kCaptionGap = 10;
    // The note ends this far from the banner's right end.
    static constexpr int kNoteRightGap = 8;

    // The window is made by Attach.
    CSideBanner();

    // Makes the banner the dialog's top strip: the first row of its sizer (or, without a sizer,
    // every direct child moves down by the banner's height), the dialog's client area 50 pixels
    // taller. False for a missing dialog or a banner already made.
    bool Attach(wxDialog* dialog, wxWindowID id = kDefaultId);

    // An invalid bitmap removes the icon. The banner keeps a copy.
    void SetIcon(const wxBitmap& icon);
    void SetTitle(const wxString& title);
    void SetCaption(const wxString& caption);
    void SetNote(const wxString& note);
    void SetColours(const wxColour& first, const wxColour& second);
    void SetLineColour(const wxColour& colour);

    const wxString& GetTitle() const { return m_title; }
    const wxString& GetCaption() const { return m_caption; }
    const wxString& GetNote() const { return m_note; }
    const wxColour& GetFirstColour() const { return m_first; }
    const wxColour& GetSecondColour() const { return m_second; }
    const wxColour& GetLineColour() const { return m_line; }
    const wxFont& GetTitleFont() const { return m_titleFont; }
    const wxFont& GetCaptionFont() const { return m_captionFont; }

    // Paints a banner of `size` as the screen shows it.
    void Draw(wxDC& dc, const wxSize& size) const;

protected:
    wxSize DoGetBestSize() const override;

private:
    void OnPaint(wxPaintEvent& event);
    void Changed();
    // The left edge of the texts: after the icon when there is one.
    int TextLeft() const;
    // The title font's height in pixels on `dc`, the distance the caption keeps below the title.
    int TitleHeight(const wxDC& dc) const;

    wxString m_title;
    wxString m_caption;
    wxString m_note;
    wxBitmap m_icon;
    wxFont m_titleFont;
    wxFont m_captionFont;
    wxColour m_first{0xFF, 0xFF, 0xFF};
    wxColour m_second{0xCC, 0xDD, 0xFE};
    wxColour m_line{0, 0, 0};
    wxColour m_textColour{0, 0, 0};
};

// Attaches the banner to the dialog's top edge and gives it the dialogs' colours (0xFEF1EA to
// 0xEAC9B8, as 0x00BBGGRR, and a black line). Nothing when either is missing.
void NewGUI_ConfigSideBanner(CSideBanner* banner, wxDialog* dialog);

} // namespace vr
