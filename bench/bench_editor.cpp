// The item editor over 100,000 coins as the user meets it: from Edit on a row until the sheet is
// on the screen with its first page filled, each step to the next row (every page written back,
// refilled and repainted), and the other pages shown for the first time; then Collection >
// Comments, which opens on the rich comments tab, and steps with that tab shown. Every coin has a
// styled comment of a few paragraphs. Needs a display (run it under xvfb-run).
#include "bench/BenchApp.h"
#include "document/ItemCommands.h"
#include "document/TamDocCore.h"
#include "base/RtfStyledText.h"
#include "editors/PropertySheetDlg.h"
#include "kinds/Coin.h"
#include "kinds/KindFactory.h"
#include "mainwnd/FrameHost.h"
#include "model/CollectibleFactory.h"
#include "model/CollectionKind.h"
#include "model/Container.h"
#include "model/ItemList.h"

#include <wx/app.h>
#include <wx/bookctrl.h>
#include <wx/init.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <vector>

namespace {

constexpr size_t kCoins = 100000;
constexpr int kMoves = 20;

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A headless document: it lets the hints go.
using BenchDoc = vr::CTamDocCore;

// Five paragraphs of forty words in bold, italic, coloured and plain runs, with Cyrillic.
wxString StyledComment()
{
    vr::CRtfStyledText text;
    for (int p = 0; p < 5; ++p) {
        vr::CRtfParagraph paragraph;
        paragraph.align = p == 0 ? vr::RtfAlign::Center : vr::RtfAlign::Left;
        for (int r = 0; r < 4; ++r) {
            vr::CRtfRun run;
            for (int w = 0; w < 10; ++w)
                run.text += r == 3 ? wxString::FromUTF8("\xd0\xbc\xd0\xbe\xd0\xbd\xd0\xb5\xd1\x82\xd0\xb0 ") : wxS("obverse ");
            run.style.bold = r == 0;
            run.style.italic = r == 1;
            run.style.hasColor = r == 2;
            run.style.color = 0x0000C0;
            paragraph.runs.push_back(run);
        }
        text.paragraphs.push_back(paragraph);
    }
    return vr::StyledTextToRtf(text);
}

// Coins with many distinct mints, regions, materials, storages, donators and countries.
void Fill(BenchDoc& doc, vr::CItemList& rows)
{
    std::mt19937 random(11);
    const wxString comment = StyledComment();
    vr::CContainer* root = doc.GetCollection().GetRootContainer();
    for (size_t i = 0; i < kCoins; ++i) {
        auto* coin = static_cast<vr::CCoin*>(vr::CreateCollectible(vr::kKindCoin, nullptr));
        coin->SetIndex(static_cast<uint32_t>(i + 1));
        coin->SetTitle(wxString::Format(wxS("%u Pesos"), static_cast<unsigned>(random() % 500)));
        coin->SetCountry(wxString::Format(wxS("Country %u"), static_cast<unsigned>(random() % 300)));
        coin->SetMint(wxString::Format(wxS("Mint %u"), static_cast<unsigned>(random() % 5000)));
        coin->SetRegion(wxString::Format(wxS("Region %u"), static_cast<unsigned>(random() % 2000)));
        coin->SetMaterial(wxString::Format(wxS("Alloy %u"), static_cast<unsigned>(random() % 300)));
        coin->SetStorage(wxString::Format(wxS("Box %u"), static_cast<unsigned>(i % 20000)));
        coin->SetDonator(wxString::Format(wxS("Donator %u"), static_cast<unsigned>(random() % 3000)));
        coin->SetWeight(static_cast<float>(random() % 10000) / 1000.0f);
        coin->SetNominal(static_cast<double>(random() % 1000) / 4);
        coin->GetCommentsRef().Assign(comment);
        root->AddItem(coin);
        rows.Add(coin);
    }
    doc.GetCollection().RebuildAllItems();
    doc.GetCollection().RebuildStatisticsItems();
}

void Run()
{
    vr::InstallKindFactory();
    vr::InstallItemEditor(&vr::GetMainWindow);
    BenchDoc doc;
    vr::CItemList rows(false);
    Fill(doc, rows);
    std::printf("item editor over %zu coins\n", kCoins);

    // rounds 0-2 open on the first tab, round 3 through Collection > Comments
    for (int round = 0; round < 4; ++round) {
        const Clock::time_point start = Clock::now();
        std::function<void()> whenShown = [&] {
            vr::CPropertySheetDlg* sheet = nullptr;
            for (wxWindow* window : wxTopLevelWindows)
                if (auto* s = dynamic_cast<vr::CPropertySheetDlg*>(window); s && s->IsModal())
                    sheet = s;
            if (!sheet || !sheet->IsShownOnScreen()) {
                wxTheApp->CallAfter(whenShown);
                return;
            }
            sheet->Update();
            std::printf("round %d: %s until the sheet is on the screen: %8.1f ms (%zu pages)\n", round,
                        round < 3 ? "Edit    " : "Comments", MsSince(start), sheet->GetItemPageCount());
            double slowest = 0;
            double total = 0;
            for (int i = 0; i < kMoves; ++i) {
                const Clock::time_point moveStart = Clock::now();
                wxCommandEvent next(wxEVT_BUTTON, vr::CNavButtons::kNextId);
                sheet->ProcessWindowEvent(next);
                sheet->Update();
                wxTheApp->Yield(true);
                const double ms = MsSince(moveStart);
                slowest = std::max(slowest, ms);
                total += ms;
            }
            std::printf("round %d: step to the next row (mean of %d):       %8.1f ms, slowest %.1f ms\n", round,
                        kMoves, total / kMoves, slowest);
            for (size_t page = 1; round < 3 && page < sheet->GetItemPageCount(); ++page) {
                const Clock::time_point showStart = Clock::now();
                sheet->GetBookCtrl()->SetSelection(page);
                sheet->Update();
                wxTheApp->Yield(true);
                std::printf("round %d: first show of tab %-20s  %8.1f ms\n", round,
                            static_cast<const char*>(sheet->GetPageCaption(page).utf8_str()), MsSince(showStart));
            }
            sheet->EndModal(wxID_CANCEL);
        };
        wxTheApp->CallAfter(whenShown);
        vr::CCatalogItem* item = rows.GetAt(static_cast<size_t>(round) * 1000);
        if (round < 3)
            vr::EditExisting(doc.GetCollection(), *item, &rows);
        else
            vr::EditComments(doc.GetCollection(), *item, &rows);
    }
}

} // namespace

int main(int argc, char** argv)
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        std::printf("the item editor needs a display: run under xvfb-run\n");
        return 0;
    }
    wxApp::SetInstance(new bench::CBenchApp);
    if (!wxEntryStart(argc, argv))
        return 1;
    wxTheApp->CallOnInit();
    Run();
    wxEntryCleanup();
    return 0;
}
