/*
 * Reads the server's XML reply held in a record. Each call parses the reply anew, and a reply that
 * cannot be used gives an empty text.
 */
#include "model/SubmitRecord.h"

#include "base/XmlDom.h"
#include "base/XmlWriter.h"

namespace vr {

namespace {

// The reply parsed; false when there is nothing to read in it.
bool ParseReply(const wxString& reply, CXmlDocument& document)
{
    if (reply.empty())
        return false;
    // The limit counts UTF-8 bytes, not characters, so it is checked after the conversion.
    const wxScopedCharBuffer bytes = reply.utf8_str();
    if (bytes.length() > kSubmitReplyLimit)
        return false;
    return document.Load(std::string_view(bytes.data(), bytes.length())) && document.GetRoot();
}

} // namespace

wxString CSubmitRecord::GetReplyText(const wxString& path) const
{
    CXmlDocument document;
    if (!ParseReply(reply, document))
        return wxString();
    return GetXmlPathText(document.GetDocumentNode(), path);
}

wxString CSubmitRecord::ReadCollectionReply(std::span<CSubmitRecord> items) const
{
    CXmlDocument document;
    if (!ParseReply(reply, document))
        return wxString();
    const CXmlNode* top = document.GetDocumentNode();
    if (const CXmlNode* missing = FindXmlPathNode(top, wxS("xml/collection/missing")); missing && missing->IsElement()) {
        for (const CXmlNode* child = missing->GetChildren(); child; child = child->GetNext()) {
            // An item without children has no id to read.
            if (!child->IsElement() || child->GetName() != wxS("item") || !child->GetChildren())
                continue;
            const wxString id = DecodeHtmlEntities(child->GetChildren()->GetContent());
            if (id.empty())
                continue;
            // Records already marked are passed over, so when two records share an address, a
            // second mention of it marks the second record.
            for (CSubmitRecord& item : items)
                if (item.needsSubmit == 0 && item.url.IsSameAs(id, false)) {
                    item.needsSubmit = 1;
                    break;
                }
        }
    }
    // Read even when nothing is listed as missing.
    return GetXmlPathText(top, wxS("xml/collection/url"));
}

} // namespace vr
