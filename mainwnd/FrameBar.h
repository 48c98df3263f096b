#pragma once
// What the information bar and the summary bar share: their bold fonts, the hand cursor over
// their links and buttons, pictures drawn over a key colour, embossed text and the bars menu on
// a right click. Both paint themselves through a buffer over the dialogs' gradient; document
// hints repaint them, idle updates do not.
#include <wx/bitmap.h>
#include <wx/cursor.h>
#include <wx/font.h>
#include <wx/window.h>

#include <vector>

class wxDC;

namespace vr {

class CCatalogItem;
class ICollectionDocument;

// What the bars ask of the window they lie in: the main window answers.
class IFrameBarOwner
{
public:
    virtual ~IFrameBarOwner() = default;
    // The collection shown; null without one.
    virtual ICollectionDocument* GetCollectionDocument() const = 0;
    virtual bool IsDocumentModified() const = 0;
    // Whether the command's update handlers leave it enabled.
    virtual bool IsCommandEnabled(int command) = 0;
    // The command's status prompt.
    virtual wxString GetMessageString(int command) const = 0;
    // A text for the message pane.
    virtual void ShowBarPrompt(const wxString& text) = 0;
    // The bars menu (the bars to show or hide) at the pointer.
    virtual void ShowBarsMenu() = 0;
    // The object of the main view's selected row, in the gallery the collectible of the chosen
    // picture; null without one.
    virtual CCatalogItem* GetSelectedObject() const = 0;
};

// The colour of a bar picture through which the bar shows.
inline const wxColour kBarPictureKey(210, 225, 254);

enum class BarTextAlign
{
    Left,
    Centre,
    Right,
};

// The picture over the key colour, opaque, with a mask of the key colour's pixels. A picture
// with transparency is laid over the key colour first.
wxBitmap MakeKeyedPicture(const wxBitmap& picture);

class CFrameBar : public wxWindow
{
public:
    static constexpr int kIconSize = 40;

    CFrameBar(wxWindow* parent, wxWindowID id, int height);

    // Loads the interface texts the bar shows, after a language change too.
    virtual void ReloadTexts() = 0;

    // Draws the picture with the key colour left out.
    static void DrawTransparentBitmap(wxDC& dc, const wxBitmap& bitmap, const wxPoint& at);
    // Embossed: a white copy under the text in RGB(102, 102, 153) one pixel up and left; else
    // only the text in RGB(153, 153, 153), one pixel up and left. Broken at words, with "..."
    // where the rectangle ends.
    static void DrawShadowText(wxDC& dc, const wxString& text, const wxRect& rect, bool embossed = true,
                               BarTextAlign align = BarTextAlign::Left);
    // The text in RGB(102, 102, 153), left-aligned, broken as above.
    static void DrawPlainText(wxDC& dc, const wxString& text, const wxRect& rect);
    // The lines the text takes in a box of `size` with the DC's font: broken at blanks, as many
    // as fit whole (at least one); the last shown ends with "..." where text is left out.
    static std::vector<wxString> FitTextLines(const wxDC& dc, const wxString& text, const wxSize& size);

    const wxFont& GetSmallBoldFont(bool underlined) const { return m_small[underlined ? 1 : 0]; }
    const wxFont& GetLargeBoldFont(bool underlined) const { return m_large[underlined ? 1 : 0]; }
    // Whether the pointer shows the hand over the bar now.
    bool IsHandCursorShown() const { return m_handShown; }

protected:
    // What the bar paints over its gradient, into the buffer.
    virtual void PaintBar(wxDC& dc, const wxSize& client) = 0;
    // The pointer moved to a point of the bar (entering it too), or left it.
    virtual void OnPointerAt(const wxPoint& at) = 0;
    virtual void OnPointerLeft() = 0;
    // The left button went down or up over the bar.
    virtual void OnPress() = 0;
    virtual void OnRelease() = 0;

    // The window the bar lies in, when it is one that answers the bars; else null.
    IFrameBarOwner* GetOwner() const;
    // The hand over links and active buttons, else the arrow.
    void ShowHandCursor(bool hand);
    // The message pane's text: the command's status prompt, or none (0).
    void ShowCommandPrompt(int command);
    // Whether the message pane shows a prompt this bar put there.
    bool IsPromptShown() const { return m_promptShown; }
    // Runs a command of the window the bar lies in, as its menu would.
    void SendFrameCommand(int command);
    // Closes that window (through its save prompt) once the event being handled is over.
    void CloseFrameLater();

private:
    void OnPaint(wxPaintEvent& event);
    void OnRightUp(wxMouseEvent& event);

    wxFont m_small[2];
    wxFont m_large[2];
    wxCursor m_hand;
    bool m_handShown = false;
    bool m_promptShown = false;
};

} // namespace vr
