#pragma once
// Three small statics that give dialogs and pages their look: a group caption followed by an
// etched line, a label whose wrapped text is centred vertically as a block, and a box filled
// with one colour.
#include <wx/control.h>
#include <wx/settings.h>

namespace vr {

// A control drawn by itself whose text is its label, like a static of the dialog templates.
class CPaintedStatic : public wxControl
{
public:
    CPaintedStatic() = default;
    CPaintedStatic(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize)
    {
        Create(parent, id, label, pos, size);
    }
    bool Create(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize);

protected:
    virtual void OnPaint(wxPaintEvent& event) = 0;
    virtual void OnSize(wxSizeEvent& event) { event.Skip(); }
    virtual void OnEraseBackground(wxEraseEvent& event) { event.Skip(); }
};

// The caption is the label until the first size; from then on the control keeps it itself
// (with two spaces after it, the gap before the line) and its label is empty.
class CSeparatorLabel : public CPaintedStatic
{
public:
    using CPaintedStatic::CPaintedStatic;

    const wxString& GetKeptCaption() const { return m_caption; }
    bool Enable(bool enable = true) override;

protected:
    wxSize DoGetBestSize() const override;

private:
    void OnSize(wxSizeEvent& event) override;
    void OnPaint(wxPaintEvent& event) override;

    wxString m_caption;
};

// Right-aligned, wrapped at word boundaries, the lines centred vertically as one block and
// clipped to the control.
class CCenteredTextStatic : public CPaintedStatic
{
public:
    using CPaintedStatic::CPaintedStatic;

    // The lines the text wraps into at the given width, in the control's font.
    std::vector<wxString> WrapLines(int width) const;
    // Where the block of lines starts: centred in the client height, rounded toward zero.
    int GetBlockTop() const;

protected:
    wxSize DoGetBestSize() const override;

private:
    void OnPaint(wxPaintEvent& event) override;
};

class CColorSwatch : public CPaintedStatic
{
public:
    using CPaintedStatic::CPaintedStatic;

    // Repaints at once when the colour differs from the one shown; true then.
    bool SetColor(const wxColour& colour);
    const wxColour& GetColor() const { return m_colour; }
    bool Enable(bool enable = true) override;

private:
    // painted whole off-screen: nothing to erase first
    void OnEraseBackground(wxEraseEvent&) override {}
    void OnPaint(wxPaintEvent& event) override;

    // until the owner chooses one, the face of the dialog
    wxColour m_colour = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
};

} // namespace vr
