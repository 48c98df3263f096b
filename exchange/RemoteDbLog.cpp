/*
 * Turns the client's log pieces into finished lines, and finished text into the stamped lines of a
 * log window. Pieces collect in the pending text until one with CR LF arrives; the joined line
 * then goes to the owner, unless the run is cancelled, and back to the caller. Splitting into
 * window lines is a separate step that uses none of that state.
 */
#include "exchange/RemoteDbLog.h"

#include <wx/datetime.h>

namespace vr {

wxString CRemoteDbLog::LogText(const wxString& text)
{
    if (text.Find(wxS("\r\n")) == wxNOT_FOUND) {
        m_pending += text;
        return wxString();
    }
    wxString line = text;
    if (IsCancelled() && line.Find(wxS("[ERR]")) != wxNOT_FOUND)
        line = FillPlaceholders(CRemoteDbString(kRdbError).GetText(), {wxS("105"), wxS("User break.")});
    // With "\tOpening connection ... " pending, "done.\r\n" completes the single line "
    // Opening connection ... done.".
    line = m_pending + line;
    m_pending.clear();
    line.Replace(wxS("\r"), wxString());
    line.Replace(wxS("\n"), wxString());
    line.Replace(wxS("\t"), wxS("     "));
    if (m_owner && !IsCancelled())
        m_owner->AddLog(line, wxString());
    return line;
}

std::vector<LogWindowLine> MakeLogWindowLines(const wxString& text, const wxString& prefix, const wxDateTime& when)
{
    int icon = 0;
    wxString rest = text;
    const wxChar* const marks[] = {wxS("[INF]"), wxS("[ERR]"), wxS("[DBG]")};
    for (int i = 0; i < 3; ++i)
        if (rest.StartsWith(marks[i], &rest)) {
            icon = i + 1;
            break;
        }
    const wxString stamp = wxString::Format(wxS("(%.02u.%.02u.%u, %.02u:%.02u:%.02u) "), unsigned(when.GetDay()),
                                            unsigned(when.GetMonth()) + 1, unsigned(when.GetYear()),
                                            unsigned(when.GetHour()), unsigned(when.GetMinute()),
                                            unsigned(when.GetSecond()));
    std::vector<LogWindowLine> lines;
    rest.Trim(false);
    while (true) {
        const int lf = rest.Find(wxS('\n'));
        wxString piece = lf == wxNOT_FOUND ? rest : rest.Left(static_cast<size_t>(lf));
        piece.Trim(true).Trim(false);
        lines.push_back({icon, stamp + prefix + piece});
        if (lf == wxNOT_FOUND)
            break;
        rest = rest.Mid(static_cast<size_t>(lf) + 1);
        // Trimming the left side also eats further line feeds, so "a\n\nb" gives two lines and not
        // an empty one between them.
        rest.Trim(false);
    }
    return lines;
}

} // namespace vr
