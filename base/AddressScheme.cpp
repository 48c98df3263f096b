/*
 * Sorts addresses by their scheme and builds markup and URL values from them. AddressScheme does
 * the parsing, on text that StripLeadingBlanks has trimmed; IsWebAddress and IsLinkableAddress
 * compare its result with fixed names, and HtmlLinkOrText uses the latter to choose between a live
 * link and plain text. EncodeUrlValue stands apart and works byte by byte.
 */
#include "base/AddressScheme.h"

#include "base/XmlWriter.h"

#include <wx/wxcrt.h>

namespace vr {

namespace {

bool IsSchemeStart(wxUniChar c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool IsSchemeChar(wxUniChar c)
{
    return IsSchemeStart(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

// Compares exactly, so the listed names must be lower case, as AddressScheme returns them.
bool IsOneOf(const wxString& scheme, std::initializer_list<const wxChar*> schemes)
{
    for (const wxChar* s : schemes)
        if (scheme == s)
            return true;
    return false;
}

} // namespace

wxString StripLeadingBlanks(const wxString& address)
{
    size_t i = 0;
    while (i < address.length() && wxIsspace(address[i]))
        ++i;
    return address.Mid(i);
}

wxString AddressScheme(const wxString& address)
{
    const wxString text = StripLeadingBlanks(address);
    if (text.empty() || !IsSchemeStart(text[0]))
        return wxString();
    size_t i = 1;
    while (i < text.length() && IsSchemeChar(text[i]))
        ++i;
    if (i < 2 || i >= text.length() || text[i] != ':')
        return wxString();
    return text.Left(i).Lower();
}

bool IsWebAddress(const wxString& address)
{
    return IsOneOf(AddressScheme(address), {wxS("http"), wxS("https"), wxS("ftp"), wxS("mailto")});
}

bool IsLinkableAddress(const wxString& address)
{
    return IsWebAddress(address) || AddressScheme(address) == wxS("file");
}

wxString HtmlLinkOrText(const wxString& address, const wxString& contentHtml,
                        const wxString& attributesBefore, const wxString& attributesAfter)
{
    if (IsLinkableAddress(address))
        return wxS("<a") + attributesBefore + wxS(" href=\"") + MakeSafeXmlString(StripLeadingBlanks(address)) +
               wxS("\"") + attributesAfter + wxS(">") + contentHtml + wxS("</a>");
    // The content is markup already, so it is compared with the escaped address; leading blanks
    // stay in this form.
    const wxString text = MakeSafeXmlString(address);
    if (contentHtml.empty() || contentHtml == text)
        return text;
    return contentHtml + wxS(" (") + text + wxS(")");
}

wxString EncodeUrlValue(const wxString& value)
{
    static const char kHex[] = "0123456789ABCDEF";
    const wxScopedCharBuffer utf8 = value.utf8_str();
    wxString out;
    out.reserve(utf8.length() * 3);
    for (size_t i = 0; i < utf8.length(); ++i) {
        // Unsigned, or a byte from 0x80 up could give a negative index into kHex; 0xC3 becomes
        // "%C3".
        const unsigned char b = static_cast<unsigned char>(utf8.data()[i]);
        if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') ||
            b == '-' || b == '.' || b == '_' || b == '~') {
            out += static_cast<wxChar>(b);
        } else {
            out += '%';
            out += static_cast<wxChar>(kHex[b >> 4]);
            out += static_cast<wxChar>(kHex[b & 0x0F]);
        }
    }
    return out;
}

} // namespace vr
