#pragma once
// The File Association page of the Settings dialog: two buttons that register the program for
// ".tam" documents for the current user, or remove that, at once; OK and Cancel leave it be.
#include "app/SettingsPage.h"

namespace vr {

class CImageButton;
class IDesktopToolRunner;

class CSettingsPageAssoc : public CSettingsPage
{
public:
    explicit CSettingsPageAssoc(wxWindow* parent);

    // Writes nothing: the buttons act at once.
    void Apply(bool& listColors, bool& menu) override {}

    CImageButton* GetCreateButton() const { return m_create; }
    CImageButton* GetRemoveButton() const { return m_remove; }
    // Tests: the runner of the desktop's tools (null: the real one).
    void SetToolRunner(IDesktopToolRunner* runner) { m_tools = runner; }

private:
    void OnCreate();
    void OnRemove();
    IDesktopToolRunner& Tools();

    CImageButton* m_create = nullptr;
    CImageButton* m_remove = nullptr;
    IDesktopToolRunner* m_tools = nullptr;
};

} // namespace vr
