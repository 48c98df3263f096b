#pragma once
// The summary bar below the views: Open and Save on the left, Settings, Help and Exit on the
// right, each a picture with its label, and between them a box with up to three summary lines
// of the selected object. A button's picture lights up under the pointer; Save looks disabled
// while the collection has no unsaved changes.
#include "mainwnd/FrameBar.h"

#include <array>
#include <vector>

namespace vr {

class CMainBar : public CFrameBar
{
public:
    static constexpr int kHeight = 70;
    enum Button : int
    {
        kNoButton = -1,
        kOpen,
        kSave,
        kSettings,
        kHelp,
        kExit,
        kButtonCount
    };
    enum class PictureState
    {
        Normal,
        Hot,
        Disabled,
    };
    // Labels of the buttons, in order.
    static constexpr unsigned kFirstLabelId = 12050;
    // At most this many summary lines are shown.
    static constexpr size_t kShownLines = 3;

    explicit CMainBar(wxWindow* parent, wxWindowID id = wxID_ANY);

    void ReloadTexts() override;
    const wxString& GetButtonLabel(int button) const { return m_labels.at(static_cast<size_t>(button)); }

    // Keeps the lines; false when they are the lines shown already (nothing to repaint). No
    // lines clear the box.
    bool SetInfoLines(const std::vector<wxString>& lines);
    // False when there were none.
    bool ClearInfoLines();
    const std::vector<wxString>& GetInfoLines() const { return m_lines; }
    bool HasInfoLines() const { return m_linesPresent; }

    // The button under a point of a bar `clientWidth` wide, or kNoButton.
    static int ButtonAt(const wxPoint& point, int clientWidth);
    // A button's picture and label.
    static wxRect ButtonRect(int button, int clientWidth);
    static wxRect LabelRect(int button, int clientWidth);
    // The box of the summary lines; empty when the bar is too narrow for it.
    static wxRect InfoBoxRect(const wxSize& client);

    int GetHoverIndex() const { return m_hover; }
    // Whether a click on the button does something now.
    bool IsButtonEnabled(int button) const;
    PictureState GetPictureState(int button) const;
    // The command a button sends (Exit closes the window instead).
    static int CommandOf(int button);

protected:
    void PaintBar(wxDC& dc, const wxSize& client) override;
    void OnPointerAt(const wxPoint& at) override;
    void OnPointerLeft() override;
    void OnPress() override;
    void OnRelease() override;

private:
    void SetHover(int button);
    void DrawInfoLines(wxDC& dc, const wxSize& client) const;

    std::array<wxString, kButtonCount> m_labels;
    // Per button: the normal, hot and disabled pictures.
    std::array<std::array<wxBitmap, 3>, kButtonCount> m_pictures;
    std::vector<wxString> m_lines;
    bool m_linesPresent = false;
    int m_hover = kNoButton;
    bool m_pressed = false;
};

} // namespace vr
