#pragma once
// One unit of the web account's synchronisation: an item's or the collection's document, its
// address and title, the server's reply, the CRC-32 of the document and whether it still has to
// be sent.
#include <wx/string.h>

#include <cstdint>

namespace vr {

class CSubmitRecord
{
public:
    // Empty texts, CRC 0, still to be sent.
    void Reset()
    {
        xml.clear();
        url.clear();
        title.clear();
        reply.clear();
        crc = 0;
        needsSubmit = 1;
    }

    wxString xml;
    wxString url;
    wxString title;
    wxString reply;
    uint32_t crc = 0;
    uint8_t needsSubmit = 1;
};

} // namespace vr
