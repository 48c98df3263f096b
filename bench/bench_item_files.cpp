// Files chosen in the item editor, as the user meets them (under a display, e.g. xvfb-run):
//   comment  Comments > Load... of a plain-text file on the rich comments tab: from the command
//            until the editor has painted the text and the main thread stays idle (median of the
//            runs; the first idle after the paint beside it); then the sheet opened again on the
//            object, which now holds that comment, until the comments tab is painted and the main
//            thread stays idle, and the longest stall of the event loop in the next three seconds;
//   attach   Attachments > Add attachment... of a large file (sparse: it takes no disk), OK on
//            the sheet, and the document saved into a file: for each the time and the peak
//            memory above what the program held before it, also as a multiple of the file's size.
//
//   bench_item_files [--runs N] [--comment-bytes N] [--attach-bytes N]
// The comment is 1,000,000 bytes of lines of words by default, the attachment 200,000,000 bytes;
// 0 leaves a part out. Settings are read and written in a temporary folder of its own.
//
// The main thread stays idle once it has done no work for a second (QuietWatch); the figure ends
// where its last work ended, the second not counted. The first idle after the paint is not the
// end: the editor lays out a long text it was resized over only at an idle moment 50 ms after
// the resize, in its next paint, and that moment may come only with the caret's next blink.
#include "bench/BenchApp.h"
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
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// GLib's poll hook (wx brings the library, not its development files)
extern "C" {
struct GPollFD
{
    int fd;
    unsigned short events;
    unsigned short revents;
};
using GPollFunc = int (*)(GPollFD* fds, unsigned nfds, int timeout);
void* g_main_context_default();
GPollFunc g_main_context_get_poll_func(void* context);
void g_main_context_set_poll_func(void* context, GPollFunc func);
}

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

// Tells when the main thread stays idle. Its event loop waits for the next event, timer or paint
// in GLib's poll, wrapped here: the thread works from the end of one wait to the start of the
// next (a poll that does not wait, as while idle work is asked for, is no wait, and a wait shorter
// than kShortWaitMs does not part two stretches). A stretch of more than kWorkMs of processor
// time is work; the caret's blink, a repaint of a few milliseconds every half second, is not. The
// thread stays idle once kQuietMs have passed without work, waiting.
class QuietWatch
{
public:
    static constexpr double kQuietMs = 1000;
    static constexpr double kWorkMs = 20;
    static constexpr double kShortWaitMs = 2;
    static constexpr double kGiveUpMs = 60000;

    QuietWatch()
    {
        s_watch = this;
        m_poll = g_main_context_get_poll_func(g_main_context_default());
        g_main_context_set_poll_func(g_main_context_default(), &QuietWatch::Poll);
        m_stretchCpu = ThreadCpuMs();
    }
    ~QuietWatch()
    {
        if (m_thread.joinable())
            m_thread.join();
        g_main_context_set_poll_func(g_main_context_default(), m_poll);
        s_watch = nullptr;
    }

    // From `from` on, waits until the main thread stays idle; then calls `then` there with the
    // moment its last work ended (`from` when none came after it).
    void After(double from, std::function<void(double)> then)
    {
        if (m_thread.joinable())
            m_thread.join();
        {
            std::lock_guard lock(m_mutex);
            m_workEnd = from;
        }
        m_thread = std::thread([this, from, then = std::move(then)] {
            double end = from;
            for (;;) {
                usleep(5000);
                const double now = bench::NowMs();
                std::lock_guard lock(m_mutex);
                end = m_workEnd;
                if (m_waiting && now - m_waitStart >= kShortWaitMs && now - end >= kQuietMs)
                    break;
                if (now - from >= kGiveUpMs) {
                    std::printf("the main thread was not idle for %.0f ms within %.0f ms\n", kQuietMs, kGiveUpMs);
                    break;
                }
            }
            wxTheApp->CallAfter([then, end] { then(end); });
        });
    }

private:
    static double ThreadCpuMs()
    {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
    }

    static int Poll(GPollFD* fds, unsigned nfds, int timeout)
    {
        QuietWatch& watch = *s_watch;
        if (timeout == 0)
            return watch.m_poll(fds, nfds, timeout);
        const double cpu = ThreadCpuMs();
        double waitStart = 0;
        {
            std::lock_guard lock(watch.m_mutex);
            waitStart = watch.m_waitStart = bench::NowMs();
            watch.m_waiting = true;
            if (cpu - watch.m_stretchCpu > kWorkMs)
                watch.m_workEnd = std::max(watch.m_workEnd, waitStart);
        }
        const int ready = watch.m_poll(fds, nfds, timeout);
        std::lock_guard lock(watch.m_mutex);
        watch.m_waiting = false;
        if (bench::NowMs() - waitStart >= kShortWaitMs)
            watch.m_stretchCpu = cpu;
        return ready;
    }

    static inline QuietWatch* s_watch = nullptr;
    GPollFunc m_poll = nullptr;
    std::mutex m_mutex;
    bool m_waiting = false;
    double m_waitStart = 0;
    double m_stretchCpu = 0;   // the processor time where the stretch began
    double m_workEnd = 0;
    std::thread m_thread;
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

struct LoadFigures
{
    std::vector<double> idleMs;   // until the main thread stays idle
    std::vector<double> firstIdleMs;
};

// Comments > Load... of the file, `runs` times; the milliseconds of each.
LoadFigures LoadComment(BenchDoc& doc, vr::CCatalogItem& coin, const wxString& file, int runs, QuietWatch& quiet)
{
    vr::SetRichTextFileChooser([file](const wxString&, const wxString&, bool, wxString& path) {
        path = file;
        return true;
    });
    LoadFigures figures;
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
            // then until the main thread stays idle
            watch = std::make_unique<PaintThenIdle>(isEditor, [&, start, editor, run](double at) {
                quiet.After(at, [&figures, &sheet, start, at, editor, run, runs](double end) {
                    figures.idleMs.push_back(end - start);
                    figures.firstIdleMs.push_back(at - start);
                    std::printf("comment load %zu: %8.1f ms, the first idle after the paint at %.1f ms, "
                                "%ld characters shown\n",
                                figures.idleMs.size(), end - start, at - start,
                                static_cast<long>(editor->GetLastPosition()));
                    std::fflush(stdout);
                    // the last one is kept
                    CloseSheet(sheet, run + 1 == runs ? wxID_OK : wxID_CANCEL);
                });
            });
            wxCommandEvent load(wxEVT_MENU, vr::CItemPageRichComments::kLoad);
            load.SetEventObject(page);
            page->ProcessWindowEvent(load);
        });
        vr::EditComments(doc.GetCollection(), coin, nullptr);
        watch.reset();
    }
    vr::SetRichTextFileChooser(nullptr);
    return figures;
}

struct OpenFigures
{
    double openMs = 0, firstIdleMs = 0, stallMs = 0;
};

// Collection > Comments on the object: the time until the comments tab is painted and the main
// thread stays idle, then the longest stall of the event loop in the next three seconds.
OpenFigures OpenComments(BenchDoc& doc, vr::CCatalogItem& coin, QuietWatch& quiet)
{
    OpenFigures figures;
    std::unique_ptr<StallWatch> stalls;
    const double start = bench::NowMs();
    PaintThenIdle watch([](wxObject* object) { return dynamic_cast<wxRichTextCtrl*>(object) != nullptr; },
                        [&](double at) {
                            figures.firstIdleMs = at - start;
                            quiet.After(at, [&](double end) {
                                figures.openMs = end - start;
                                stalls = std::make_unique<StallWatch>(3000, [&figures](double longest) {
                                    figures.stallMs = longest;
                                    for (wxWindow* window : wxTopLevelWindows)
                                        if (auto* sheet = dynamic_cast<vr::CPropertySheetDlg*>(window);
                                            sheet && sheet->IsModal())
                                            CloseSheet(*sheet, wxID_CANCEL);
                                });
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
        QuietWatch quiet;
        const LoadFigures load = LoadComment(doc, *coin, path, runs, quiet);
        std::printf("Comments > Load... of %zu bytes of plain text, command to painted and the main thread idle: "
                    "%.1f ms (median of %zu; the first idle after the paint %.1f ms)\n",
                    commentBytes, bench::Median(load.idleMs), load.idleMs.size(), bench::Median(load.firstIdleMs));
        const OpenFigures open = OpenComments(doc, *coin, quiet);
        std::printf("the sheet opened on that comment: %.1f ms to painted and the main thread idle (the first idle "
                    "after the paint %.1f ms), then the longest stall %.1f ms\n",
                    open.openMs, open.firstIdleMs, open.stallMs);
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
    wxApp::SetInstance(new bench::CBenchApp);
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
