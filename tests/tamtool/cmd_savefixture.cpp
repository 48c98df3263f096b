// savefixture KIND OUT.tam [--second]: a collection of the kind's samples (those of kinds-export)
// saved as a collection document by the document's own save; with --second a second container
// holds the samples again. KIND "empty" saves a coin collection without collectibles, "custom" the
// custom collection of custom-export (no second container).
#include "tests/tamtool/DocSupport.h"
#include "tests/tamtool/Tamtool.h"

#include "model/CollectionKind.h"

namespace {

int RunSaveFixture(const tamtool::Args& a)
{
    const bool second = a.size() == 3 && a[2] == wxS("--second");
    if (a.size() != 2 && !second)
        return tamtool::Usage("savefixture");
    vr::CTamDocCore doc;
    doc.DeleteContents();
    if (a[0] == wxS("custom") && !second) {
        tamtool::BuildCustomFixture(doc.GetCollection());
    } else if (a[0] != wxS("empty") && !tamtool::FillFromKindSamples(a[0], second, doc.GetCollection())) {
        tamtool::Err(wxS("savefixture: no kind named ") + a[0] + wxS("\n"));
        return 2;
    }
    vr::CUserMessage why;
    if (!doc.SaveFile(a[1], &why)) {
        tamtool::Err(wxS("savefixture: ") + tamtool::Describe(why) + wxS("\n"));
        return 1;
    }
    return 0;
}

tamtool::Registrar saveFixtureCommand("savefixture",
                                      "empty|coin|banknote|book|poster|stamp|disc|movie|medal|custom OUT.tam [--second]",
                                      RunSaveFixture);

} // namespace
