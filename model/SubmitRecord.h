#pragma once
// One unit of the web account's synchronisation: an item's or the collection's document, its
// address and title, the server's reply, the CRC-32 of the document and whether it still has to
// be sent.
#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <span>

namespace vr {

// The most of a server's reply the program reads or parses: a reply is the server's text, not
// ours, and a larger one is refused rather than kept.
inline constexpr size_t kSubmitReplyLimit = 1024 * 1024;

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

    // The text at a slash-separated element path of the reply ("xml/error"); empty when the
    // reply is empty, larger than the limit, not well-formed, or has no such element. External
    // entities are never fetched.
    wxString GetReplyText(const wxString& path) const;
    // On the collection's record: marks each item record the reply lists under
    // "xml/collection/missing" (child elements "item", compared without regard to case, each
    // mention marking at most one record not yet marked) and gives the collection's address at
    // "xml/collection/url". An empty or unreadable reply marks nothing and gives an empty text.
    wxString ReadCollectionReply(std::span<CSubmitRecord> items) const;

    wxString xml;
    wxString url;
    wxString title;
    wxString reply;
    uint32_t crc = 0;
    uint8_t needsSubmit = 1;
};

} // namespace vr
