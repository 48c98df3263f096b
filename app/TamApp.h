#pragma once
// The application object: starts the program (settings store, interface language, the one
// collection document and the main frame), keeps the shared image lists and the printer
// defaults, and ends it. It is the main window's host: the window asks it for menus and images.
#include "document/StartupOptions.h"
#include "mainwnd/FrameHost.h"

#include <wx/app.h>
#include <wx/cmndata.h>
#include <wx/imaglist.h>

#include <cstdint>
#include <memory>
#include <vector>

class wxMenu;

namespace vr {

struct CMenuContext;

class CTamDoc;
class CTamDocManager;
class CTamMainFrame;
class CTamView;
class IAppHost;
class IEventSoundPlayer;
class CDesktopLauncher;

class CTamApp : public wxApp, public IFrameHost
{
public:
    CTamApp();
    ~CTamApp() override;

    bool OnInit() override;
    int OnExit() override;
    // Every event of the program's windows passes here first: drop-downs and spin controls are
    // hooked as GTK makes them real, so they take the wheel only while they have the focus.
    int FilterEvent(wxEvent& event) override;

    // Before the toolkit starts (main): the program draws nothing with OpenGL, so GTK need not
    // load and probe the GL driver while it opens the display (a large part of the start on
    // machines with a software renderer). A value the user set stays.
    static void PrepareEnvironment();
    // How long the file given on the command line may take to read before the window and the
    // progress show (milliseconds).
    static void SetShowWindowAfter(int milliseconds) { s_showWindowAfterMs = milliseconds; }

    // The start-up sequence with the command-line arguments (program name excluded) and the
    // folder the program was started in; false ends the program.
    bool StartUp(const std::vector<wxString>& args, const wxString& startFolder);

    CTamDoc* GetDocument() const;
    CTamMainFrame* GetMainFrame() const override { return m_mainFrame; }
    CTamView* GetMainView() const override;
    wxWindow* GetMainWindow() const override;
    CTamDocManager* GetDocManager() const { return m_docManager; }
    uint8_t GetCollectionKind() const;
    uint8_t GetNodeKind() const;
    bool IsRemoteDatabaseEnabled() const;
    // Tests turn the web account's switch on; the program keeps it off.
    void SetRemoteDatabaseSwitchForTests(bool on) { m_remoteDatabaseSwitch = on; }
    // The options sheet at its Web account page (which depends on the collection's kind).
    void ShowWebAccountOptions();
    wxString GetFirstRecentFile() const;
    bool IsSplashAllowed() const { return m_showSplash; }

    // Each list is made on its first call; 17 x 17 pictures.
    wxImageList* GetFlagImageList() override;
    wxImageList* GetCurrencyImageList() override;
    wxImageList* GetTreeImageList() override;
    wxImageList* GetQualityImageList() override;

    // Margins (left, top, right, bottom) and paper size in tenths of a millimetre.
    const int* GetPrintMargins() const override { return m_margins; }
    wxSize GetPaperSize() const { return m_paperSize; }
    wxPrintData& GetPrintData() { return m_printData; }
    wxPrintData* GetProgramPrintData() override { return &m_printData; }

    // Menus (TamAppMenus.cpp). What the menus are adapted to: the open collection, the
    // settings, the view templates, the plug-ins and the language files.
    CMenuContext MakeMenuContext() const;
    // The number of containers of the open collection, the root container included; 0
    // without one.
    size_t GetContainerCount() const override;
    // Rebuilds the main menu of the frame (by default the main frame) for the open collection,
    // in the interface language.
    void ReloadMainMenu(CTamMainFrame* frame = nullptr) override;
    bool RunSettingsDialog(wxWindow* parent, bool& listColors, bool& menu) override;
    // Collection > Options over `parent` on the open collection.
    OptionsOutcome RunOptionsSheet(wxWindow* parent, int startPage) override;
    // The first pop-up of a menu resource, adapted and translated like the main menu; null for
    // a resource the program does not have. The caller owns it.
    wxMenu* LoadTranslatedMenu(unsigned resourceId) const override;
    // The collection list's context menu for the selected node kind; null on failure.
    wxMenu* CreateListContextMenu() const;

protected:
    // The host that shows headless code's messages; tests give one of their own.
    virtual std::unique_ptr<IAppHost> MakeAppHost();
    // The player of the event sounds.
    virtual std::unique_ptr<IEventSoundPlayer> MakeSoundPlayer();

private:
    static int s_showWindowAfterMs;
    void OnIdle(wxIdleEvent& event);
    void OnFilePrintSetup(wxCommandEvent& event);
    void OnFilePageSetup(wxCommandEvent& event);
    void OnAppAbout(wxCommandEvent& event);
    // The phases of StartUp, in their order.
    void InstallServices();
    void ReadProgramSettings(const CTamCommandLineInfo& commandLine);
    bool CreateMainFrame();
    // False when the new-collection question was cancelled; the frame is gone then.
    bool OpenStartUpDocument(const wxString& fileName);
    void FinishStartUp();
    void SetUpPrintData();
    void AskForFieldsAtStartUp();
    bool OpenFirstDocument(const wxString& fileName);
    void SetPaperSizeFromPrintData();

    std::unique_ptr<IAppHost> m_host;
    std::unique_ptr<CDesktopLauncher> m_launcher; // opens links and files for headless code
    std::unique_ptr<IEventSoundPlayer> m_soundPlayer;
    CTamDocManager* m_docManager = nullptr;
    CTamMainFrame* m_mainFrame = nullptr;
    bool m_showSplash = false;
    int m_margins[4] = {0, 0, 0, 0};
    wxSize m_paperSize;
    wxPrintData m_printData;
    bool m_firstIdleDone = false;
    bool m_remoteDatabaseSwitch = false;
    std::unique_ptr<wxImageList> m_flagImages;
    std::unique_ptr<wxImageList> m_currencyImages;
    std::unique_ptr<wxImageList> m_treeImages;
    std::unique_ptr<wxImageList> m_qualityImages;
};

} // namespace vr
