#include "app/TamApp.h"

#include "app/DesktopLauncher.h"
#include "document/PluginManager.h"
#include "base/CountryData.h"
#include "base/UrlLauncher.h"

#include "app/AppHost.h"
#include "controls/AppIcons.h"
#include "controls/DropDownWheel.h"
#include "app/CanberraSoundPlayer.h"
#include "app/AboutDlg.h"
#include "app/PrintSetupDialog.h"
#include "app/SplashWnd.h"
#include "app/TamDoc.h"
#include "app/TamDocManager.h"
#include "document/DocSettings.h"
#include "document/SubmitCommand.h"
#include "document/TamDocCore.h"
#include "base/AppContext.h"
#include "controls/ToolkitLanguage.h"
#include "controls/UserMessages.h"
#include "base/EventSounds.h"
#include "base/FileIO.h"
#include "base/LangString.h"
#include "base/ProgramDir.h"
#include "base/SettingsStore.h"
#include "base/VersionInfo.h"
#include "editors/AttachmentDlg.h"
#include "editors/ImagePropertiesDlg.h"
#include "editors/ContainerDlg.h"
#include "editors/FindDlg.h"
#include "editors/XmlExportOptionsDlg.h"
#include "editors/ExportCommand.h"
#include "editors/ItemPageComments.h"
#include "base/RichTextFile.h"
#include "base/ExportOptions.h"
#include "editors/ImportDlg.h"
#include "editors/MoveToContainerDlg.h"
#include "editors/PropertySheetDlg.h"
#include "exchange/UpdateCheck.h"
#include "kinds/KindFactory.h"
#include "imaging/ImageHandlers.h"
#include "imaging/ItemPicture.h"
#include "imaging/Picture.h"
#include "mainwnd/CollectionList.h"
#include "mainwnd/CommandIds.h"
#include "mainwnd/CommandRouting.h"
#include "mainwnd/OptionsPages.h"
#include "mainwnd/TamMainFrame.h"
#include "mainwnd/FrameHost.h"
#include "mainwnd/TamView.h"
#include "mainwnd/WindowSettings.h"
#include "model/HtmlTemplate.h"
#include "model/ItemEditor.h"
#include "model/StatusList.h"

#include <wx/apptrait.h>
#include <wx/evtloop.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/paper.h>
#include <wx/printdlg.h>
#include <wx/stdpaths.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <stdlib.h>

#ifdef __GLIBC__
#include <langinfo.h>
#include <locale.h>
#endif

namespace vr {

namespace {

constexpr int kDefaultMargin = 150;   // tenths of a millimetre

// The flag pictures, one file per icon id in the order of the flag list; an image's index
// in the list is its position here.
std::vector<int> FlagIconIds()
{
    std::vector<int> ids;
    auto range = [&ids](int first, int last) {
        for (int id = first; id <= last; ++id)
            ids.push_back(id);
    };
    range(700, 928);
    range(310, 312);
    range(333, 334);
    range(336, 360);
    range(392, 397);
    range(399, 400);
    range(402, 402);
    range(437, 437);
    range(443, 446);
    return ids;
}

// The paper of the user's locale (LC_PAPER), which is also GTK's default; A4 when it names none.
wxSize LocalePaperSizeMm()
{
    wxSize size(210, 297);
#ifdef __GLIBC__
    if (locale_t locale = newlocale(LC_PAPER_MASK, "", static_cast<locale_t>(nullptr))) {
        // These items are numbers in the place of the text pointer.
        const auto width = static_cast<int>(reinterpret_cast<uintptr_t>(nl_langinfo_l(_NL_PAPER_WIDTH, locale)));
        const auto height = static_cast<int>(reinterpret_cast<uintptr_t>(nl_langinfo_l(_NL_PAPER_HEIGHT, locale)));
        if (width > 0 && height > 0)
            size = wxSize(width, height);
        freelocale(locale);
    }
#endif
    return size;
}

std::unique_ptr<wxImageList> MakeStripList(const wxBitmap& strip, int initialCount)
{
    auto list = std::make_unique<wxImageList>(kListImageSize, kListImageSize, true, initialCount);
    list->Add(strip);
    return list;
}

} // namespace

CTamApp::CTamApp()
{
    // the main window's parts ask the application through the host
    SetFrameHost(this);
    // the program's dialogs open over the main window
    const DialogParent mainWindow = [this] { return GetMainWindow(); };
    InstallItemEditor(mainWindow);
    InstallSheetRowShower(&ShowInMainList);
    InstallContainerDialog(mainWindow, [this] { return IsRemoteDatabaseEnabled(); },
                           [this] {
                               CTamDoc* doc = GetDocument();
                               return doc ? doc->GetCore().GetCollection().GetWebUserName() : wxString();
                           },
                           [this] { ShowWebAccountOptions(); });
    InstallMoveToContainerDialog(mainWindow);
    // a right click on the list's rows: the node kind's context menu
    CCollectionList::SetRowMenuFactory([](NodeKind) -> wxMenu* {
        const auto* app = dynamic_cast<const CTamApp*>(wxTheApp);
        return app ? app->CreateListContextMenu() : nullptr;
    });
    InstallFindDialog(mainWindow);
    InstallXmlOptionsDialog(mainWindow);
    InstallExportCommand(mainWindow);
    InstallRichTextFileChooser();
    InstallImportDialog(mainWindow);
    InstallAssertLogging();
    Bind(wxEVT_IDLE, &CTamApp::OnIdle, this);
    Bind(wxEVT_MENU, &CTamApp::OnFilePrintSetup, this, wxID_PRINT_SETUP);
    Bind(wxEVT_MENU, &CTamApp::OnFilePageSetup, this, cmd::kPageSetup);
    Bind(wxEVT_MENU, &CTamApp::OnAppAbout, this, cmd::kAbout);
    for (int id : {static_cast<int>(wxID_PRINT_SETUP), cmd::kPageSetup, cmd::kAbout}) {
        Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& event) { event.Enable(true); }, id);
        NoteCommandBound(cmd::ProgramIdOf(id));
    }
}

CTamApp::~CTamApp()
{
    if (vr::IAppHost* host = m_host.get(); host && &AppHost() == host)
        SetAppHost(nullptr);
    if (m_launcher && &UrlLauncher() == m_launcher.get())
        SetUrlLauncher(nullptr);
    if (GetFrameHost() == this)
        SetFrameHost(nullptr);
    SetItemEditor(nullptr);
    SetXmlOptionsDialog(nullptr);
    SetRichTextFileChooser(nullptr);
}

int CTamApp::s_showWindowAfterMs = 500;

void CTamApp::PrepareEnvironment()
{
    setenv("GDK_GL", "disable", 0);
    // GTK's overlay scrollbars fade in and out after every scroll, and each frame of the fade
    // paints the whole list again: seconds of full paints after a sort or a click on the picture.
    // Classic scrollbars stand still. A choice already made in the environment is kept.
    setenv("GTK_OVERLAY_SCROLLING", "0", 0);
}

std::unique_ptr<IAppHost> CTamApp::MakeAppHost() { return std::make_unique<CAppHost>(); }

std::unique_ptr<IEventSoundPlayer> CTamApp::MakeSoundPlayer() { return std::make_unique<CCanberraSoundPlayer>(); }

bool CTamApp::OnInit()
{
    // wx's own option parser would refuse "-nosplash" and "-portable": the arguments are ours.
    std::vector<wxString> args;
    for (int i = 1; i < argc; ++i)
        args.push_back(argv[i]);
    return StartUp(args, wxGetCwd());
}

int CTamApp::FilterEvent(wxEvent& event)
{
    // every window of every dialog, sheet and frame comes by here, those made later too
    if (event.GetEventType() == wxEVT_CREATE)
        WheelTurnsOnlyWhenFocused(static_cast<wxWindowCreateEvent&>(event).GetWindow());
    return wxApp::FilterEvent(event);
}

bool CTamApp::StartUp(const std::vector<wxString>& args, const wxString& startFolder)
{
    InstallServices();
    // the scheduled update check belongs to the first idle pass after this start
    m_firstIdleDone = false;
    CAppContext& context = AppContext();
    context.startingUp = true;
    const CTamCommandLineInfo commandLine = CTamCommandLineInfo::Parse(args, startFolder);
    if (const wxString ignored = commandLine.IgnoredArgumentsMessage(); !ignored.empty())
        std::fprintf(stderr, "%s\n", ignored.utf8_str().data());
    ReadProgramSettings(commandLine);
    // Before the first document: its hint builds the View Using menu and shows the selected
    // collectible in the browser bar, both through these templates.
    CViewTemplateList::Program().Load();

    // The frame first: the document's view attaches to it.
    context.progressOff = true;
    if (!CreateMainFrame() || !OpenStartUpDocument(commandLine.fileName)) {
        context.progressOff = context.startingUp = false;
        return false;
    }
    FinishStartUp();
    SetUpPrintData();
    HideSplashScreen();
    AskForFieldsAtStartUp();
    return true;
}

void CTamApp::AskForFieldsAtStartUp()
{
    // The start-up's open came while the window was hidden (or the program was starting), so
    // its hint asked nothing: a custom collection without collectibles asks here, once. The
    // sheet waits for the window: shown before the window manager has shown the frame, it
    // lands behind it, and the frame takes no clicks while the sheet is modal.
    auto asks = [this] {
        CTamDoc* doc = GetDocument();
        return m_mainFrame && doc && doc->GetCore().GetCollection().GetCollectionKind() == kKindCustom &&
               doc->GetCollection().GetAllItems()->GetCount() == 0;
    };
    if (asks())
        m_mainFrame->CallWhenOnScreen([this, asks] {
            if (asks()) // still so when the window has come
                m_mainFrame->ShowOptionsSheet(kOptionsFieldsPage);
        });
}

void CTamApp::InstallServices()
{
    m_host = MakeAppHost();
    m_flagImages.reset();
    m_currencyImages.reset();
    m_treeImages.reset();
    m_qualityImages.reset();
    SetAppHost(m_host.get());
    m_launcher = std::make_unique<CDesktopLauncher>();
    SetUrlLauncher(m_launcher.get());
    InstallAttachmentFileChooser();
    InstallPictureUi();
    SetEventSoundPlayer(nullptr);
    m_soundPlayer = MakeSoundPlayer();
    SetEventSoundPlayer(m_soundPlayer.get());
    // the picture layer registers wx's image handlers; a second registration logs each one
    EnsureImageHandlers();
    // every collectible the documents load or make comes from here
    InstallKindFactory();
    InstallPictureDecoder();

    // The single-document template; a manager left by an earlier start (tests) goes first.
    delete m_docManager;
    m_docManager = new CTamDocManager;
    m_docManager->AddTamTemplate();

    CVersionInfo::Program().Load(wxStandardPaths::Get().GetExecutablePath(), true);

    // The update check's worker shows nothing itself: its result comes to this thread.
    CUpdateCheck& updates = CUpdateCheck::Get();
    updates.SetPoster([](std::function<void()> call) {
        if (wxTheApp)
            wxTheApp->CallAfter(std::move(call));
    });
    updates.SetDownloadPageOpener([] {
        if (CTamMainFrame* frame = vr::GetMainFrame())
            wxPostEvent(frame, wxCommandEvent(wxEVT_MENU, cmd::kCheckNewVersion));
    });
    updates.SetUserPrompts(ShowUserMessage, AskUserQuestion);
}

void CTamApp::ReadProgramSettings(const CTamCommandLineInfo& commandLine)
{
    ApplyPortableMode(commandLine.portable);
    m_docManager->LoadFileHistoryFromSettings();

    ApplyInterfaceLanguageSetting(GetSystemLocaleName());
    UseToolkitLanguage(GetInterfaceLanguage());
    // The statuses of the interface language, before the first document gives its items one.
    GetStatusList().Load();

    m_showSplash = ShouldShowSplash(commandLine, ShowSplashAtStartUp());
}

bool CTamApp::CreateMainFrame()
{
    m_mainFrame = new CTamMainFrame;
    if (!m_mainFrame->Create(m_docManager)) {
        m_mainFrame->Destroy();
        m_mainFrame = nullptr;
        return false;
    }
    SetTopWindow(m_mainFrame);
    // No splash when start-up is going to ask for the kind of the new collection.
    if (m_showSplash && !AskNewCollectionAtStartUp())
        ShowSplashScreen(m_mainFrame);
    m_mainFrame->Bind(wxEVT_DESTROY, [this](wxWindowDestroyEvent& event) {
        if (event.GetEventObject() == m_mainFrame)
            m_mainFrame = nullptr;
        event.Skip();
    });
    return true;
}

bool CTamApp::OpenStartUpDocument(const wxString& fileName)
{
    CAppContext& context = AppContext();
    // The file given on the command line is read with progress: when that takes a while, the
    // window and the progress show meanwhile. The start-up has no event loop of its own yet;
    // the progress paints through a loop made for the time.
    std::unique_ptr<wxEventLoopBase> paintLoop;
    std::optional<wxEventLoopActivator> activeLoop;
    if (!fileName.empty()) {
        if (!wxEventLoopBase::GetActive()) {
            paintLoop.reset(GetTraits()->CreateEventLoop());
            if (paintLoop)
                activeLoop.emplace(paintLoop.get());
        }
        context.startUpLoadProgress = true;
        m_mainFrame->ShowWhenProgressTakes(s_showWindowAfterMs);
    }
    const bool opened = OpenFirstDocument(fileName);
    m_mainFrame->ShowWhenProgressTakes(-1);
    context.startUpLoadProgress = false;
    activeLoop.reset();
    paintLoop.reset();
    if (!opened) {
        // The new-collection question was cancelled: the program ends.
        HideSplashScreen();
        m_docManager->CloseDocuments(true);
        m_mainFrame->Destroy();
        m_mainFrame = nullptr;
    }
    return opened;
}

void CTamApp::FinishStartUp()
{
    m_mainFrame->Show();

    // The other image lists are drawn when a node first shows them: the collectibles' rows
    // need the flags alone.
    GetFlagImageList();

    // The plug-ins are asked once, for the kind of the collection open now.
    CTamDoc* doc = GetDocument();
    if (CPluginManager::Program().LoadPlugins(doc ? &doc->GetCore().GetCollection() : nullptr))
        ReloadMainMenu(m_mainFrame);

    CAppContext& context = AppContext();
    context.progressOff = false;
    context.startingUp = false;

    m_mainFrame->DragAcceptFiles(true);

    if (MainFrameMaximized() || MaximizeAtStartUp())
        m_mainFrame->Maximize(true);
}

void CTamApp::SetUpPrintData()
{
    // The print data made with the application object holds the native data of the print
    // factory of that time (PostScript); GTK's print and page setup dialogs take whatever they
    // are given as theirs and crash on it. The factory is wx's final one only now.
    if (const wxPrintData fresh; m_printData.GetNativeData()->GetClassInfo() != fresh.GetNativeData()->GetClassInfo())
        m_printData = fresh;
    if (m_printData.GetPaperId() == wxPAPER_NONE) {
        const wxSize mm = LocalePaperSizeMm();
        if (const wxPrintPaperType* paper = wxThePrintPaperDatabase->FindPaperType(mm * 10))
            m_printData.SetPaperId(paper->GetId());
        else
            m_printData.SetPaperSize(mm);
    }
    SetPaperSizeFromPrintData();
    for (int& margin : m_margins)
        margin = kDefaultMargin;
}

bool CTamApp::OpenFirstDocument(const wxString& fileName)
{
    // A document that cannot be opened has shown why; the program goes on with a new collection,
    // unless the user cancels the question for its kind.
    if (fileName.empty() || !m_docManager->CreateDocument(fileName, wxDOC_SILENT)) {
        if (!GetDocument())
            return m_docManager->CreateDocument(wxString(), wxDOC_NEW) != nullptr;
    }
    return true;
}

int CTamApp::OnExit()
{
    // a check still running is cancelled, not waited for
    CUpdateCheck::Get().Shutdown();
    PlayExitSound();
    SetEventSoundPlayer(nullptr);
    m_soundPlayer.reset();
    SetUrlLauncher(nullptr);
    SetAttachmentFileDialog(nullptr);
    SetPictureUi(nullptr);
    SetPictureClipboard(nullptr);
    m_launcher.reset();
    delete m_docManager;
    m_docManager = nullptr;
    m_flagImages.reset();
    m_currencyImages.reset();
    m_treeImages.reset();
    m_qualityImages.reset();
    return wxApp::OnExit();
}

void CTamApp::OnIdle(wxIdleEvent& event)
{
    // settings changed by another instance are read once per pass, never per lookup
    CSettingsStore::Get().NextPass();
    // The scheduled update check belongs to the first idle pass of a run, and to no later one.
    if (!m_firstIdleDone) {
        m_firstIdleDone = true;
        // its question opens over the middle of the main window, once that is on the screen
        // at its size (GTK centres a box on the window as it knows it then)
        auto check = [] { CUpdateCheck::Get().CheckForUpdates(true); };
        if (m_mainFrame)
            m_mainFrame->CallWhenOnScreen(check);
        else
            check();
    }
    event.Skip();
}

CTamDoc* CTamApp::GetDocument() const { return m_docManager ? m_docManager->GetTamDocument() : nullptr; }

uint8_t CTamApp::GetCollectionKind() const
{
    const CTamDoc* doc = GetDocument();
    return doc ? doc->GetCore().GetCollection().GetCollectionKind() : 0;
}

uint8_t CTamApp::GetNodeKind() const
{
    const CTamDoc* doc = GetDocument();
    return doc ? doc->GetCore().GetCurrentNodeKind() : 0;
}

bool CTamApp::IsRemoteDatabaseEnabled() const
{
    return m_remoteDatabaseSwitch && UseRemoteDatabase();
}

void CTamApp::ShowWebAccountOptions()
{
    if (m_mainFrame)
        m_mainFrame->ShowOptionsSheet(OptionsPageIndex(OptionsPage::WebAccount, GetCollectionKind()));
}

wxString CTamApp::GetFirstRecentFile() const
{
    wxFileHistory* history = m_docManager ? m_docManager->GetFileHistory() : nullptr;
    return history && history->GetCount() > 0 ? history->GetHistoryFile(0) : wxString();
}

wxImageList* CTamApp::GetFlagImageList()
{
    if (!m_flagImages) {
        const std::vector<int> ids = FlagIconIds();
        m_flagImages = std::make_unique<wxImageList>(kListImageSize, kListImageSize, true, static_cast<int>(ids.size()));
        std::vector<wxImage> images;
        bool any = false;
        wxLogNull quiet;   // a missing or damaged picture is left blank, not reported
        for (size_t index = 0; index < ids.size(); ++index) {
            // a transparent cell, with the flag picture (16 x 11) centred in it
            wxImage image(kListImageSize, kListImageSize);
            image.InitAlpha();
            std::memset(image.GetAlpha(), 0, kListImageSize * kListImageSize);
            // through the picture layer's PNG reader, which stops at the end of a damaged file
            const wxString path = GetFlagIconPath(static_cast<int>(index));
            std::string bytes;
            CPicture picture;
            if (!path.empty() && wxFileName::FileExists(path) && ReadWholeFile(path, bytes) &&
                picture.Decode(bytes.data(), bytes.size(), kPicturePng) == PictureDecode::Ok &&
                picture.GetWidth() <= kListImageSize && picture.GetHeight() <= kListImageSize) {
                wxImage flag = picture.GetImage();
                if (!flag.HasAlpha())
                    flag.InitAlpha();
                image.Paste(flag, (kListImageSize - flag.GetWidth()) / 2,
                            (kListImageSize - flag.GetHeight()) / 2, wxIMAGE_ALPHA_BLEND_COMPOSE);
                any = true;
            }
            images.push_back(image);
        }
        // Without the pictures the list stays empty; with some of them every index keeps its place.
        if (any)
            for (const wxImage& image : images)
                m_flagImages->Add(wxBitmap(image));
    }
    return m_flagImages.get();
}

wxImageList* CTamApp::GetCurrencyImageList()
{
    if (!m_currencyImages)
        m_currencyImages = MakeStripList(DrawCurrencyStrip(), kCurrencyImageCount);
    return m_currencyImages.get();
}

wxImageList* CTamApp::GetTreeImageList()
{
    if (!m_treeImages)
        m_treeImages = MakeStripList(DrawTreeStrip(), kTreeImageCount);
    return m_treeImages.get();
}

wxImageList* CTamApp::GetQualityImageList()
{
    if (!m_qualityImages)
        m_qualityImages = MakeStripList(DrawQualityStrip(), kQualityImageCount);
    return m_qualityImages.get();
}

void CTamApp::SetPaperSizeFromPrintData()
{
    // Tenths of a millimetre, as the paper database measures.
    wxSize size;
    if (const wxPrintPaperType* paper = wxThePrintPaperDatabase->FindPaperType(m_printData.GetPaperId()))
        size = paper->GetSize();
    else if (const wxSize mm = m_printData.GetPaperSize(); mm.x > 0 && mm.y > 0)
        size = mm * 10;
    m_paperSize = size;
}

void CTamApp::OnFilePrintSetup(wxCommandEvent&)
{
    if (!RunPrintSetupDialog(m_mainFrame, m_printData))
        return;
    SetPaperSizeFromPrintData();
}

void CTamApp::OnAppAbout(wxCommandEvent&) { ShowAboutBox(m_mainFrame); }

void CTamApp::OnFilePageSetup(wxCommandEvent&)
{
    wxPageSetupDialogData data(m_printData);
    // The dialog's margins are whole millimetres.
    data.SetMarginTopLeft(wxPoint(m_margins[0] / 10, m_margins[1] / 10));
    data.SetMarginBottomRight(wxPoint(m_margins[2] / 10, m_margins[3] / 10));
    wxPageSetupDialog dialog(m_mainFrame, &data);
    if (dialog.ShowModal() != wxID_OK)
        return;
    const wxPageSetupDialogData& result = dialog.GetPageSetupDialogData();
    m_margins[0] = result.GetMarginTopLeft().x * 10;
    m_margins[1] = result.GetMarginTopLeft().y * 10;
    m_margins[2] = result.GetMarginBottomRight().x * 10;
    m_margins[3] = result.GetMarginBottomRight().y * 10;
    m_printData = result.GetPrintData();
    SetPaperSizeFromPrintData();
    if (CTamDoc* doc = GetDocument())
        doc->UpdateViews(UpdateHint::NewOrOpened);
}

} // namespace vr
