#pragma once
// What the attachment tests share: attachments made in one line and their bytes as text.
#include "model/Attachment.h"

#include <string>
#include <vector>

namespace vrtest {

// Inserted when `bytes` is not empty, else a link.
inline vr::CAttachment MakeAttachment(const wxString& title, const wxString& location, const wxString& category,
                                      const std::string& bytes = std::string())
{
    vr::CAttachment a;
    a.SetTitle(title);
    a.SetUrl(location);
    a.SetCategory(category);
    a.SetData(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    return a;
}

inline std::string BytesOf(const vr::CAttachment& a) { return std::string(a.GetData().begin(), a.GetData().end()); }

} // namespace vrtest
