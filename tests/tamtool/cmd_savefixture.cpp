// savefixture NAME OUT.tam: the export fixture of that name saved as a collection document by
// the document's own save.
#include "tests/tamtool/DocSupport.h"
#include "tests/tamtool/Tamtool.h"

namespace {

int RunSaveFixture(const tamtool::Args& a)
{
    if (a.size() != 2)
        return tamtool::Usage("savefixture");
    vr::CTamDocCore doc;
    tamtool::DocScope scope(doc);
    doc.DeleteContents();
    if (!tamtool::FillFromFixture(a[0], doc)) {
        tamtool::Err(wxS("savefixture: no fixture named ") + a[0] + wxS("\n"));
        return 2;
    }
    vr::SetActiveDocument(&doc); // the fixture was the open collection while it was built
    wxString why;
    if (!doc.SaveFile(a[1], &why)) {
        tamtool::Err(wxS("savefixture: ") + why + wxS("\n"));
        return 1;
    }
    return 0;
}

tamtool::Registrar saveFixtureCommand("savefixture", "awkward|empty OUT.tam", RunSaveFixture);

} // namespace
