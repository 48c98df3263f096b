#pragma once
// Three small statics that give dialogs and pages their look: a group caption followed by an
// etched line, a label whose wrapped text is centred vertically as a block, and a box filled
// with one colour.
#include <wx/control.h>

namespace vr {

// The caption is the label until the first size; from then on the control keeps it itself
// (with two spaces after it, the gap before the line) and its label is empty.
class CSeparatorLabel : public wxControl
{
public:
    CSeparatorLabel() = default;
    CSeparatorLabel(wxWindow* parent, wxWindowID id, const wxString& label,
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);
    bool Create(wxWindow* parent, wxWindowID id, const wxString& label,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);

    const wxString& GetKeptCaption() const { return m_caption; }
    bool Enable(bool enable = true) override;

protected:
    wxSize DoGetBestSize() const override;

private:
    void OnSize(wxSizeEvent& event);
    void OnPaint(wxPaintEvent& event);

    wxString m_caption;
};

// Right-aligned, wrapped at word boundaries, the lines centred vertically as one block and
// clipped to the control.
class CCenteredTextStatic : public wxControl
{
public:
    CCenteredTextStatic() = default;
    CCenteredTextStatic(wxWindow* parent, wxWindowID id, const wxString& label,
                        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);
    bool Create(wxWindow* parent, wxWindowID id, const wxString& label,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);

    // The lines the text wraps into at the given width, in the control's font.
    std::vector<wxString> WrapLines(int width) const;
    // Where the block of lines starts: centred in the client height, rounded toward zero.
    int GetBlockTop() const;

protected:
    wxSize DoGetBestSize() const override;

private:
    void OnPaint(wxPaintEvent& event);
};

class CColorSwatch : public wxControl
{
public:
    CColorSwatch() = default;
    CColorSwatch(wxWindow* parent, wxWindowID id, const wxString& label = wxString(),
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);
    bool Create(wxWindow* parent, wxWindowID id, const wxString& label = wxString(),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);

    // Repaints at once when the colour differs from the one shown; true then.
    bool SetColor(const wxColour& colour);
    const wxColour& GetColor() const { return m_colour; }
    bool Enable(bool enable = true) override;

private:
    void OnPaint(wxPaintEvent& event);

    // until the owner chooses one, the face of the dialog
    wxColour m_colour;
};

} // namespace vr
