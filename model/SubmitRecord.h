#pragma once
// One unit of web-account synchronisation: an item or the collection as XML, with its address
// on the account, its title, the server's reply and the checksum of the XML.
#include <wx/string.h>

#include <cstdint>

namespace vr {

class CSubmitRecord
{
public:
    CSubmitRecord() = default;

    const wxString& GetXml() const { return m_xml; }
    void SetXml(const wxString& xml) { m_xml = xml; }
    const wxString& GetUrl() const { return m_url; }
    void SetUrl(const wxString& url) { m_url = url; }
    const wxString& GetTitle() const { return m_title; }
    void SetTitle(const wxString& title) { m_title = title; }
    const wxString& GetReply() const { return m_reply; }
    void SetReply(const wxString& reply) { m_reply = reply; }
    uint32_t GetCrc() const { return m_crc; }
    void SetCrc(uint32_t crc) { m_crc = crc; }
    bool NeedsSubmit() const { return m_needsSubmit; }
    void SetNeedsSubmit(bool on) { m_needsSubmit = on; }

    // Empty texts, checksum 0, to be submitted.
    void Reset() { *this = CSubmitRecord(); }

private:
    wxString m_xml;
    wxString m_url;
    wxString m_title;
    wxString m_reply;
    uint32_t m_crc = 0;
    bool m_needsSubmit = true;
};

} // namespace vr
