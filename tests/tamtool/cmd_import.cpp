// import-read: the rows an import file gives after preparation, one JSON array of texts a line,
// so the acceptance tests compare them with what other programs wrote.
#include "tests/tamtool/Tamtool.h"

#include "exchange/ImportReader.h"
#include "exchange/ImportRow.h"
#include "model/ItemList.h"

namespace {

// Gives the text as a quoted JSON string. Quote, backslash, newline, carriage return and tab get
// their two-character escapes; characters from 0x20 up, non-Latin ones included, pass through
// unchanged.
wxString JsonText(const wxString& text)
{
    wxString out = wxS("\"");
    for (const wxUniChar c : text) {
        switch (c.GetValue()) {
        case '"': out += wxS("\\\""); break;
        case '\\': out += wxS("\\\\"); break;
        case '\n': out += wxS("\\n"); break;
        case '\r': out += wxS("\\r"); break;
        case '\t': out += wxS("\\t"); break;
        default:
            if (c.GetValue() < 0x20)
                out += wxString::Format(wxS("\\u%04x"), static_cast<unsigned>(c.GetValue()));
            else
                out += c;
        }
    }
    return out + wxS("\"");
}

// "auto" (or "x"), "tab", or the separator character itself.
bool ParseSeparator(const wxString& text, wxChar& separator)
{
    // The words are tested before the single character, so "x" means automatic and cannot name
    // itself as separator, while ";" does. An empty or longer text fails and leaves separator as
    // it was.
    if (text == wxS("auto") || text == wxS("x"))
        separator = vr::kImportAutoSeparator;
    else if (text == wxS("tab"))
        separator = wxS('\t');
    else if (text.length() == 1)
        separator = text[0];
    else
        return false;
    return true;
}

int RunImportRead(const tamtool::Args& a)
{
    if (a.empty() || a.size() > 2)
        return tamtool::Usage("import-read");
    wxChar separator = vr::kImportAutoSeparator;
    if (a.size() == 2 && !ParseSeparator(a[1], separator))
        return tamtool::Usage("import-read");
    vr::CItemList rows(true);
    // An empty message means success; otherwise no row is printed.
    const wxString message = vr::ReadImportFile(a[0], separator, rows);
    if (!message.empty()) {
        tamtool::Err(message + wxS("\n"));
        return 1;
    }
    for (const vr::CCatalogItem* item : rows) {
        wxString line = wxS("[");
        // The cast is unchecked and relies on ReadImportFile putting only CImportRow objects into
        // the list.
        const auto& values = static_cast<const vr::CImportRow*>(item)->GetValues();
        for (size_t i = 0; i < values.size(); ++i)
            line += (i ? wxS(", ") : wxS("")) + JsonText(values[i]);
        // Values a and b print as ["a", "b"]; a row without values prints as [].
        tamtool::Out(line + wxS("]\n"));
    }
    return 0;
}

const tamtool::Registrar reg("import-read", "FILE [auto|tab|SEPARATOR]", &RunImportRead);

} // namespace
