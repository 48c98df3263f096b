// render-view: one catalogue object's HTML page from a view template, as the browser bar shows
// it. The object is made from KEY=VALUE arguments: title, field1 to field5, comment, barcode,
// url, and country (a pair linking to the country, as collectibles add one).
#include "tests/tamtool/Tamtool.h"

#include "base/Cp1252.h"
#include "base/FileIO.h"
#include "base/LangString.h"
#include "model/CatalogItem.h"
#include "model/ColumnIds.h"
#include "listing/CurrentNodeKind.h"
#include "model/DocumentAccess.h"
#include "model/HtmlTemplate.h"

namespace {

// Fills one in-memory catalogue object from the command line and prints the page that a template
// yields for it. SampleItem supplies the answers the base class leaves to its kinds, and
// SampleCollection stands in for the document that the item asks for field settings. RunRenderView
// reads the template, applies the KEY=VALUE arguments in order, attaches the collection and then
// renders, so standard output stays empty unless every argument was accepted.
class SampleItem : public vr::CCatalogItem
{
public:
    bool Edit(bool, bool, bool, bool, vr::CItemList*) override { return false; }
    int GetKind() const override { return vr::kItemCollectible; }
    int GetUsageCount() const override { return 1; }
    int GetImageIndex() const override { return 0; }
    wxString GetDisplayTitle() const override { return wxS("#1 ") + GetTitle(); }
    void GetPropertyPairs(vr::CStringArray& names, vr::CStringArray& values, bool showEmpty) const override
    {
        // The base class adds its pairs first, so the country link comes after them.
        vr::CCatalogItem::GetPropertyPairs(names, values, showEmpty);
        AddPropertyLinkPair(names, values, showEmpty, country, wxS("open_country"),
                            vr::GetColumnCaption(32839));
    }
    wxString country;
};

class SampleCollection : public vr::ICollectionAccess
{
public:
    vr::CCustomFieldSettings* GetRootFieldSettings() override { return &root; }
    // A null result for every index means that this collection has no settings for reference
    // lists.
    vr::CCustomFieldSettings* GetReferenceListFieldSettings(int) override { return nullptr; }
    uint32_t GetStatisticsItemCount() const override { return 1; }
    void UpdateViews(vr::UpdateHint) override {}

    // Held by value; the pointer from GetRootFieldSettings is valid only as long as this object
    // lives.
    vr::CCustomFieldSettings root;
};

int RunRenderView(const tamtool::Args& a)
{
    if (a.empty())
        return tamtool::Usage("render-view");
    std::string bytes;
    if (!vr::ReadWholeFile(a[0], bytes)) {
        tamtool::Err(wxS("cannot read ") + a[0] + wxS("\n"));
        return 1;
    }
    SampleItem item;
    for (size_t i = 1; i < a.size(); ++i) {
        // Only the first equals sign splits, so url=x?a=b gives the value x?a=b. An argument
        // without one is all key with an empty value, so a bare title sets an empty title.
        const wxString key = a[i].BeforeFirst('=');
        const wxString value = a[i].AfterFirst('=');
        // Receives the number after "field": field3 gives 3 and sets slot 2, while field0, field6
        // and fieldx fall through to the usage text.
        long n = 0;
        if (key == wxS("title"))
            item.SetTitleText(value);
        else if (key == wxS("comment"))
            item.GetCommentsRef().SetText(value);
        else if (key == wxS("barcode"))
            item.SetBarcode(value);
        else if (key == wxS("url"))
            item.GetLinks().AddUrl(value);
        else if (key == wxS("country"))
            item.country = value;
        else if (key.StartsWith(wxS("field"), nullptr) && key.Mid(5).ToLong(&n) && n >= 1 && n <= 5)
            item.SetField(static_cast<int>(n - 1), value);
        else
            return tamtool::Usage("render-view");
    }
    SampleCollection collection;
    item.SetCollection(&collection);
    vr::CHtmlTemplate view(vr::DecodeTextFile(bytes), vr::CHtmlTemplate::ModeHtml);
    // Filled by RenderView but not printed; only the page text is output.
    std::vector<wxString> files;
    item.RenderView(view, files);
    tamtool::Out(view.GetText());
    return 0;
}

tamtool::Registrar renderView("render-view", "TEMPLATE.html [KEY=VALUE]...", RunRenderView);

} // namespace
