#pragma once
// The new-collection dialog: one button per collection kind beside a picture of the kind, or
// Open... to open an existing collection instead.
#include <wx/dialog.h>

#include <cstdint>
#include <vector>

class wxRadioButton;

namespace vr {

class CNewCollectionDlg : public wxDialog
{
public:
    // The kind buttons in their order on the dialog: banknotes, books, coins, discs, medals,
    // movies, posters, stamps, custom.
    static const std::vector<uint8_t>& ButtonKinds();

    // Starts on the kind chosen last ("Settings"/"DefaultTypeForNewCollection").
    explicit CNewCollectionDlg(wxWindow* parent);

    uint8_t GetSelectedKind() const { return m_kind; }
    // The collection chosen with Open..., else empty.
    const wxString& GetFileToOpen() const { return m_fileToOpen; }

    // The button of a kind (null for a kind outside 0-8) and the Open... button.
    wxRadioButton* GetKindButton(uint8_t kind) const;
    wxWindow* GetOpenButton() const { return m_openButton; }

protected:
    // Asks for the collection file to open; false when the user cancelled.
    virtual bool PromptFileName(wxString& path);

private:
    void SelectKind(uint8_t kind);
    void OnOpenExisting(wxCommandEvent& event);
    void Finish(int code);

    uint8_t m_kind = 0;
    wxString m_fileToOpen;
    std::vector<wxRadioButton*> m_kindButtons;   // in ButtonKinds() order
    wxWindow* m_picture = nullptr;
    wxWindow* m_openButton = nullptr;
};

// The user's answer to the new-collection question.
struct CNewCollectionRequest
{
    bool accepted = false;   // false: cancelled
    uint8_t kind = 0;
    wxString fileToOpen;     // not empty: open this collection instead of making one
};

// Runs the dialog. While the program starts up the splash gives way to it and comes back after
// OK. A new collection's kind is stored as the next default.
CNewCollectionRequest AskNewCollection(wxWindow* parent);

} // namespace vr
