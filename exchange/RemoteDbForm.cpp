/*
 * Builds the form bodies and POST headers for requests to the web account. A body starts with the
 * common fields, and those of a collection or an item are appended in a fixed order. Each value
 * goes through Base64 and then percent-encoding, so no "&" or "=" inside a value can be taken for
 * a separator. Nothing is kept between calls; the headers need the size of the finished body, so
 * the body comes first.
 */
#include "exchange/RemoteDbForm.h"

#include "base/Base64.h"
#include "base/Cp1252.h"
#include "base/VersionInfo.h"
#include "exchange/HttpClient.h"
#include "model/SubmitRecord.h"

namespace vr {

namespace {

void AddField(std::string& body, const char* name, const wxString& value)
{
    // The separator is written before a field, and only when one is already there, so appending
    // works the same on an empty body and on a finished prefix. The name goes out unencoded and
    // must hold only characters that are plain in a form.
    if (!body.empty())
        body += '&';
    body += name;
    body += '=';
    body += FormValue(value);
}

} // namespace

std::string PercentEncode(const std::string& bytes)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    for (const char c : bytes) {
        // A plain char may be negative from 0x80 up, and the shift would then index before kHex.
        // For "+" (0x2B) the halves are 2 and 11, giving "%2B".
        const auto b = static_cast<unsigned char>(c);
        if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '-' || b == '.' ||
            b == '_' || b == '~') {
            out += c;
        } else {
            out += '%';
            out += kHex[b >> 4];
            out += kHex[b & 15];
        }
    }
    return out;
}

std::string FormValue(const wxString& text)
{
    return PercentEncode(Base64EncodeBytes(ToUtf8(text)));
}

std::string BuildRequestPrefix(const wxString& userName, const wxString& password)
{
    const CVersionInfo& version = CVersionInfo::Program();
    std::string body;
    AddField(body, "RDB-Mode", wxS("release"));
    AddField(body, "RDB-Client", version.GetString(wxS("ProductName")));
    AddField(body, "RDB-Client-Version", version.GetString(wxS("ProductVersion")));
    AddField(body, "Username", userName);
    AddField(body, "Password", password);
    return body;
}

std::string BuildCollectionBody(const CSubmitRecord& record, const wxString& userName, const wxString& password)
{
    std::string body = BuildRequestPrefix(userName, password);
    AddField(body, "Xml", record.xml);
    return body;
}

std::string BuildItemBody(const CSubmitRecord& record, const wxString& userName, const wxString& password,
                          const wxString& collectionUrl)
{
    std::string body = BuildRequestPrefix(userName, password);
    AddField(body, "Url", record.url);
    AddField(body, "Title", record.title);
    AddField(body, "Crc", wxString::Format(wxS("%u"), static_cast<unsigned>(record.crc)));
    AddField(body, "Xml", record.xml);
    AddField(body, "CollectionUrl", collectionUrl);
    return body;
}

std::string AppendPostHeaders(size_t bodyLength)
{
    return FormatHttpHeader("Charset", "ASCII") + FormatHttpHeader("Connection", "close") +
           FormatHttpHeaderUInt("Content-Length", static_cast<unsigned>(bodyLength)) +
           FormatHttpHeader("Content-Type", "application/x-www-form-urlencoded");
}

} // namespace vr
