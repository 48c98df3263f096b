#include "exchange/RemoteDbLog.h"

namespace vr {

wxString CRemoteDbLog::LogText(const wxString& text)
{
    if (text.Find(wxS("\r\n")) == wxNOT_FOUND) {
        m_pending += text;
        return wxString();
    }
    wxString line = text;
    if (IsCancelled() && line.Find(wxS("[ERR]")) != wxNOT_FOUND)
        line = wxString::Format(CRemoteDbString(kRdbError).GetText(), 105u, wxS("User break."));
    line = m_pending + line;
    m_pending.clear();
    line.Replace(wxS("\r"), wxString());
    line.Replace(wxS("\n"), wxString());
    line.Replace(wxS("\t"), wxS("     "));
    if (m_owner && !IsCancelled())
        m_owner->AddLog(line, wxString());
    return line;
}

} // namespace vr
