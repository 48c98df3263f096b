// The XML readers against the size of their input: the reader itself, a coin's item document
// and a collection-structure file, each with one long text of 1 to 16 MB, then with many small
// elements, and elements nested 150,000 deep. The time per megabyte should stay about the same
// as the size doubles.
#include "base/XmlDom.h"
#include "kinds/Coin.h"
#include "model/CollectionStructure.h"

#include <wx/init.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

namespace {

// The size is tested before each line is added, so the text overshoots by less than one line,
// which the 64 spare bytes hold without a reallocation. The &amp; in each line gives the readers
// an entity to decode throughout the text.
std::string LongText(size_t bytes)
{
    std::string text;
    text.reserve(bytes + 64);
    for (int i = 0; text.size() < bytes; ++i)
        text += "Line " + std::to_string(i) + " of a long text &amp; more\n";
    return text;
}

// The result of the run goes out through ok, so the time is returned for a refused input too.
double Seconds(const std::function<bool()>& run, bool& ok)
{
    const auto start = std::chrono::steady_clock::now();
    ok = run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The size serves only for the rate: 8 MB read in 0.4 s prints 0.050 s/MB. The caller passes the
// size of the very text that run reads, or the rate means nothing.
void Row(const char* what, size_t bytes, const std::function<bool()>& run)
{
    bool ok = false;
    const double s = Seconds(run, ok);
    const double mb = static_cast<double>(bytes) / (1024.0 * 1024.0);
    std::printf("%-22s %8.1f MB %9.3f s %9.3f s/MB %s\n", what, mb, s, s / mb, ok ? "read" : "refused");
}

} // namespace

int main()
{
    // Has to outlive every use of wx below, since its destructor shuts the library down again.
    wxInitializer init;
    if (!init.IsOk())
        return 1;
    // Each size doubles the last, so a reader whose work grows with the square of the input shows
    // twice the s/MB from one row to the next.
    for (size_t mb : {1, 2, 4, 8, 16}) {
        const std::string text = LongText(mb * 1024 * 1024);
        const std::string dom = "<a><b>" + text + "</b></a>";
        // The tree is walked only after a successful load: a, then b, then its text. An empty text
        // counts as refused.
        Row("reader", dom.size(), [&] {
            vr::CXmlDocument doc;
            return doc.Load(dom) && !doc.GetRoot()->GetChildren()->GetChildren()->GetContent().empty();
        });
        // Converted before the timing starts. The text is plain ASCII, so the length in characters
        // is also its size in bytes.
        const wxString item = wxString::FromUTF8("<Collection><ITEM><Storage>" + text + "</Storage></ITEM></Collection>");
        Row("coin item document", item.length(), [&] {
            vr::CCoin coin;
            return coin.LoadFromXml(item);
        });
        const wxString structure =
            wxString::FromUTF8("<Collectible><Title><Template>" + text + "</Template></Title></Collectible>");
        Row("structure file", structure.length(), [&] {
            vr::CCollectionStructure out;
            return vr::ParseCollectionStructure(structure, 0, out) == vr::StructureRead::Ok;
        });
    }
    // many small elements: the readers' loops over them
    for (size_t n : {25000, 50000, 100000}) {
        // All the actions go into a single field, so it is that field's own list that grows.
        std::string fields = "<Collectible><Fields>", actions = "<Collectible><Fields><Field><Actions>";
        std::string links = "<Collection><ITEM><Links>", history = "<Collection><ITEM><ItemStatus>";
        for (size_t i = 0; i < n; ++i) {
            fields += "<Field><Type>GPS</Type><Title>F" + std::to_string(i) + "</Title></Field>";
            actions += "<Action><Title>A</Title><URL>http://x/[value]</URL></Action>";
            links += "<Link><Title>L</Title><URL>http://x/" + std::to_string(i) + "</URL></Link>";
            history += "<ItemStatusHistory><Status>Sold</Status><Contact>C</Contact></ItemStatusHistory>";
        }
        fields += "</Fields></Collectible>";
        actions += "</Actions></Field></Fields></Collectible>";
        links += "</Links></ITEM></Collection>";
        history += "</ItemStatus></ITEM></Collection>";
        // Here the conversion to wxString happens inside the timed call, unlike in the long text
        // rows.
        const auto structure = [](const std::string& text) {
            vr::CCollectionStructure out;
            return vr::ParseCollectionStructure(wxString::FromUTF8(text), 0, out) == vr::StructureRead::Ok;
        };
        const auto item = [](const std::string& text) {
            vr::CCoin coin;
            return coin.LoadFromXml(wxString::FromUTF8(text));
        };
        Row("fields", fields.size(), [&] { return structure(fields); });
        Row("actions of a field", actions.size(), [&] { return structure(actions); });
        Row("links of an item", links.size(), [&] { return item(links); });
        Row("status history", history.size(), [&] { return item(history); });
    }
    // Opening tags only, none closed: 150,000 times 3 bytes, shown as 0.4 MB. Either outcome is
    // printed.
    std::string deep;
    for (int i = 0; i < 150000; ++i)
        deep += "<a>";
    Row("150,000 levels", deep.size(), [&] {
        vr::CXmlDocument doc;
        return doc.Load(deep);
    });
    // A refused row does not change the exit status; it shows only in the printed table.
    return 0;
}
