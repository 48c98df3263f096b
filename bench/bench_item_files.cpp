// Files chosen in the item editor, as the user meets them (under a display, e.g. xvfb-run):
//   comment  Comments > Load... of a plain-text file on the rich comments tab: from the command
//            until the editor has painted the text and the program is idle (median of the runs);
//            then the sheet opened again on the object, which now holds that comment, until the
//            comments tab is painted and the program is idle;
//   attach   Attachments > Add attachment... of a large file (sparse: it takes no disk), OK on
//            the sheet, and the document saved into a file: for each the time and the peak
//            memory above what the program held before it, also as a multiple of the file's size.
//
//   bench_item_files [--runs N] [--comment-bytes N] [--attach-bytes N]
// The comment is 1,000,000 bytes of lines of words by default, the attachment 200,000,000 bytes;
// 0 leaves a part out. Settings are read and written in a temporary folder of its own.
#include "bench/BenchCoins.h"
#include "bench/BenchStart.h"

#include "base/RichTextFile.h"
#include "controls/ImageButton.h"
#include "controls/RulerRichEditCtrl.h"
#include "document/ItemCommands.h"
#include "document/TamDocCore.h"
#include "editors/EditorSettings.h"
#include "editors/ItemPageAttachments.h"
#include "editors/ItemPageComments.h"
#include "editors/PropertySheetDlg.h"
#include "kinds/Coin.h"
#include "kinds/KindFactory.h"
#include "mainwnd/FrameHost.h"
#include "model/Attachment.h"
#include "model/CollectibleFactory.h"
#include "model/CollectionKind.h"
#include "model/Container.h"
#include "model/ItemList.h"

#include <wx/app.h>
#include <wx/bookctrl.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/richtext/richtextctrl.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using BenchDoc = vr::CTamDocCore;

// Lines of words as a long comment has them, `bytes` in all.
std::string CommentText(size_t bytes)
{
    static const char* const kWords[] = {"obverse", "reverse", "mint", "struck", "silver", "edge",
                                         "portrait", "legend", "denomination", "year", "grade", "toning"};
    std::string text;
    text.reserve(bytes + 100);
    for (unsigned n = 0; text.size() < bytes; ++n) {
        std::string line = "Line " + std::to_string(n) + ":";
        for (unsigned w = 0; line.size() < 70; ++w)
            line += std::string(" ") + kWords[(n * 7 + w * 3) % 12];
        text += line + "\r\n";
    }
    text.resize(bytes);
    return text;
}

// The peak memory from now on is measured apart from what came before.
void ResetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

template <class Page>
Page* ShowPageOf(vr::CPropertySheetDlg& sheet)
{
    for (size_t i = 0; i < sheet.GetItemPageCount(); ++i)
        if (auto* page = dynamic_cast<Page*>(sheet.GetItemPage(i))) {
            sheet.GetBookCtrl()->SetSelection(static_cast<size_t>(sheet.GetBookCtrl()->FindPage(page)));
            return page;
        }
    return nullptr;
}

// Waits in the program's event loop for a paint of a window `painted` accepts and the idle after
// it; then runs what comes next with the time of that idle.
class PaintThenIdle : public wxEventFilter
{
public:
    PaintThenIdle(std::function<bool(wxObject*)> painted, std::function<void(double)> then)
        : m_accept(std::move(painted)), m_then(std::move(then))
    {
        wxEvtHandler::AddFilter(this);
    }
    ~PaintThenIdle() override { wxEvtHandler::RemoveFilter(this); }

    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() == wxEVT_PAINT && !m_painted && m_accept(event.GetEventObject())) {
            m_painted = true;
            // GTK's draw signal does not wake wx's idle processing by itself
            wxWakeUpIdle();
        } else if (event.GetEventType() == wxEVT_IDLE && m_painted && m_then) {
            const double at = bench::NowMs();
            auto then = std::move(m_then);
            m_then = nullptr;
            wxTheApp->CallAfter([then, at] { then(at); });
        }
        return Event_Skip;
    }

private:
    std::function<bool(wxObject*)> m_accept;
    bool m_painted = false;
    std::function<void(double)> m_then;
};

// The longest time the event loop went without running a 10 ms timer, over `ms` milliseconds;
// then `then`. Work the loop does later on its own (a layout put off until idle) shows here.
class StallWatch : public wxTimer
{
public:
    StallWatch(double ms, std::function<void(double)> then) : m_end(bench::NowMs() + ms), m_then(std::move(then))
    {
        m_last = bench::NowMs();
        Start(10);
    }
    void Notify() override
    {
        // as the user's pointer would, wakes the idle work each time
        wxWakeUpIdle();
        const double now = bench::NowMs();
        m_longest = std::max(m_longest, now - m_last);
        m_last = now;
        if (now >= m_end && m_then) {
            Stop();
            auto then = std::move(m_then);
            m_then = nullptr;
            then(m_longest);
        }
    }

private:
    double m_end;
    double m_last;
    double m_longest = 0;
    std::function<void(double)> m_then;
};

// Runs `act` once the item editor is on the screen.
void WhenSheetShown(std::function<void(vr::CPropertySheetDlg&)> act)
{
    wxTheApp->CallAfter([act] {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* sheet = dynamic_cast<vr::CPropertySheetDlg*>(window); sheet && sheet->IsModal() &&
                                                                          sheet->IsShownOnScreen()) {
                sheet->Update();
                act(*sheet);
                return;
            }
        WhenSheetShown(act);
    });
}

void CloseSheet(vr::CPropertySheetDlg& sheet, int id)
{
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(sheet.FindWindow(id));
    sheet.ProcessWindowEvent(click);
}

// Comments > Load... of the file, `runs` times; the milliseconds of each.
std::vector<double> LoadComment(BenchDoc& doc, vr::CCatalogItem& coin, const wxString& file, int runs)
{
    vr::SetRichTextFileChooser([file](const wxString&, const wxString&, bool, wxString& path) {
        path = file;
        return true;
    });
    std::vector<double> times;
    std::unique_ptr<PaintThenIdle> watch;
    for (int run = 0; run < runs; ++run) {
        WhenSheetShown([&](vr::CPropertySheetDlg& sheet) {
            auto* page = ShowPageOf<vr::CItemPageRichComments>(sheet);
            if (!page) {
                std::printf("no rich comments tab\n");
                CloseSheet(sheet, wxID_CANCEL);
                return;
            }
            sheet.Update();
            wxTheApp->Yield(true);
            wxRichTextCtrl* editor = page->GetEditorControl()->GetEditor();
            const double start = bench::NowMs();
            // the wait for the paint and the idle after it runs in the sheet's own event loop
            const auto isEditor = [editor](wxObject* object) { return object == editor; };
            watch = std::make_unique<PaintThenIdle>(isEditor, [&times, &sheet, start, editor, run, runs](double at) {
                times.push_back(at - start);
                std::printf("comment load %zu: %8.1f ms, %ld characters shown\n", times.size(), at - start,
                            static_cast<long>(editor->GetLastPosition()));
                std::fflush(stdout);
                // the last one is kept
                CloseSheet(sheet, run + 1 == runs ? wxID_OK : wxID_CANCEL);
            });
            wxCommandEvent load(wxEVT_MENU, vr::CItemPageRichComments::kLoad);
            load.SetEventObject(page);
            page->ProcessWindowEvent(load);
        });
        vr::EditComments(doc.GetCollection(), coin, nullptr);
        watch.reset();
    }
    vr::SetRichTextFileChooser(nullptr);
    return times;
}

struct OpenFigures
{
    double openMs = 0, stallMs = 0;
};

// Collection > Comments on the object: the time until the comments tab is painted and the program
// is idle, then the longest stall of the event loop in the next three seconds.
OpenFigures OpenComments(BenchDoc& doc, vr::CCatalogItem& coin)
{
    OpenFigures figures;
    std::unique_ptr<StallWatch> stalls;
    const double start = bench::NowMs();
    PaintThenIdle watch([](wxObject* object) { return dynamic_cast<wxRichTextCtrl*>(object) != nullptr; },
                        [&](double at) {
                            figures.openMs = at - start;
                            stalls = std::make_unique<StallWatch>(3000, [&figures](double longest) {
                                figures.stallMs = longest;
                                for (wxWindow* window : wxTopLevelWindows)
                                    if (auto* sheet = dynamic_cast<vr::CPropertySheetDlg*>(window); sheet && sheet->IsModal())
                                        CloseSheet(*sheet, wxID_CANCEL);
                            });
                        });
    vr::EditComments(doc.GetCollection(), coin, nullptr);
    return figures;
}

struct AttachFigures
{
    double addMs = 0, addPeakMiB = 0, okMs = 0, okPeakMiB = 0, saveMs = 0, savePeakMiB = 0;
    bool added = false, saved = false;
};

// Attachments > Add attachment... of the file, OK, and the document saved.
AttachFigures AddAttachment(BenchDoc& doc, vr::CCatalogItem& coin, const wxString& file, const wxString& target)
{
    AttachFigures figures;
    double held = 0;
    double okStart = 0;
    vr::SetInsertAttachmentsAsLinks(false);
    vr::SetAttachmentFileDialog([file](const vr::CFileOpenRequest&, wxString& path, int&) {
        path = file;
        return true;
    });
    WhenSheetShown([&](vr::CPropertySheetDlg& sheet) {
        auto* page = ShowPageOf<vr::CItemPageAttachments>(sheet);
        if (!page) {
            std::printf("no attachments tab\n");
            CloseSheet(sheet, wxID_CANCEL);
            return;
        }
        sheet.Update();
        wxTheApp->Yield(true);
        const double before = bench::StatusMiB("VmRSS");
        ResetPeak();
        const double start = bench::NowMs();
        wxCommandEvent click(wxEVT_BUTTON, page->GetAddButton()->GetId());
        click.SetEventObject(page->GetAddButton());
        page->GetAddButton()->ProcessWindowEvent(click);
        figures.addMs = bench::NowMs() - start;
        figures.addPeakMiB = bench::StatusMiB("VmHWM") - before;
        figures.added = page->GetWorkingList().GetCount() == 1;
        // OK: the sheet goes and the list is written back into the object
        held = bench::StatusMiB("VmRSS");
        ResetPeak();
        okStart = bench::NowMs();
        CloseSheet(sheet, wxID_OK);
    });
    vr::EditExisting(doc.GetCollection(), coin, nullptr);
    figures.okMs = bench::NowMs() - okStart;
    figures.okPeakMiB = bench::StatusMiB("VmHWM") - held;
    vr::SetAttachmentFileDialog(nullptr);
    if (!figures.added)
        return figures;
    const double before = bench::StatusMiB("VmRSS");
    ResetPeak();
    const double start = bench::NowMs();
    figures.saved = doc.SaveFile(target);
    figures.saveMs = bench::NowMs() - start;
    figures.savePeakMiB = bench::StatusMiB("VmHWM") - before;
    return figures;
}

int Run(const bench::CBenchArgs& args, const std::string& folder)
{
    const int runs = args.runs > 0 ? args.runs : 5;
    const auto bytesOption = [&args](const char* name, size_t fallback) {
        const auto it = args.options.find(name);
        return it == args.options.end() ? fallback : static_cast<size_t>(std::strtoull(it->second.c_str(), nullptr, 10));
    };
    const size_t commentBytes = bytesOption("--comment-bytes", 1000000);
    const size_t attachBytes = bytesOption("--attach-bytes", 200000000);

    vr::InstallKindFactory();
    vr::InstallItemEditor(&vr::GetMainWindow);
    bench::CBenchFolder files;
    BenchDoc doc;
    doc.GetCollection().SetSwitch(vr::kSwitchAttaches, vr::kSwitchCollectibles, 1);
    auto* coin = static_cast<vr::CCoin*>(vr::CreateCollectible(vr::kKindCoin, nullptr));
    bench::FillCoin(*coin, 1);
    doc.GetCollection().GetRootContainer()->AddItem(coin);
    doc.GetCollection().RebuildAllItems();

    if (commentBytes > 0) {
        const wxString path = files.File(wxS("comment.txt"));
        std::ofstream(path.utf8_string(), std::ios::binary) << CommentText(commentBytes);
        const std::vector<double> times = LoadComment(doc, *coin, path, runs);
        std::printf("Comments > Load... of %zu bytes of plain text, command to painted and idle: %.1f ms (median of %zu)\n",
                    commentBytes, bench::Median(times), times.size());
        const OpenFigures open = OpenComments(doc, *coin);
        std::printf("the sheet opened on that comment: %.1f ms to painted and idle, then the longest stall %.1f ms\n",
                    open.openMs, open.stallMs);
    }
    if (attachBytes > 0) {
        const wxString path = files.File(wxS("scan.pdf"));
        const int fd = ::open(path.utf8_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0 || ::ftruncate(fd, static_cast<off_t>(attachBytes)) != 0) {
            std::printf("cannot make the attachment file\n");
            return 1;
        }
        ::close(fd);
        const AttachFigures f = AddAttachment(doc, *coin, path, files.File(wxS("saved.tam")));
        const double mib = static_cast<double>(attachBytes) / (1024.0 * 1024.0);
        std::printf("Add attachment... of %zu bytes: %s, %.0f ms, peak %.0f MiB above before (%.2f x the file)\n",
                    attachBytes, f.added ? "added" : "NOT added", f.addMs, f.addPeakMiB, f.addPeakMiB / mib);
        std::printf("OK on the sheet: %.0f ms, peak %.0f MiB above before (%.2f x the file)\n", f.okMs, f.okPeakMiB,
                    f.okPeakMiB / mib);
        std::printf("the document saved: %s, %.0f ms, peak %.0f MiB above before (%.2f x the file)\n",
                    f.saved ? "saved" : "NOT saved", f.saveMs, f.savePeakMiB, f.savePeakMiB / mib);
    }
    (void)folder;
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    bench::CBenchArgs args;
    if (!bench::ParseBenchArgs(argc, argv, "bench_item_files [--runs N] [--comment-bytes N] [--attach-bytes N]",
                               {"--comment-bytes", "--attach-bytes"}, {}, args))
        return 2;
    std::string folder;
    if (const int code = bench::PrepareWindowBench("bench_item_files", folder))
        return code;
    bench::UseBenchHome(folder);
    wxApp::SetInstance(new wxApp);
    // the options are the benchmark's, not wx's
    int wxArgc = 1;
    if (!wxEntryStart(wxArgc, argv))
        return 1;
    wxTheApp->CallOnInit();
    const int code = Run(args, folder);
    wxFileName::Rmdir(wxString::FromUTF8(folder), wxPATH_RMDIR_RECURSIVE);
    wxEntryCleanup();
    return code;
}
