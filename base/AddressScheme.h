#pragma once
// Which addresses taken from document data (web links, a contact's web site, a country's bank
// link, a field action) the program opens or links to without asking. A document can come from
// anyone: an address that is not a web or mail address may name a script, a desktop launcher or
// a "javascript:" text, so it is opened only after a question and never becomes a live link.
#include <wx/string.h>

namespace vr {

// The scheme of an address in lower case ("http" of " HTTP://x"), leading blanks ignored; empty
// when the address has none. One letter before ":" is a drive ("C:\x"), not a scheme.
wxString AddressScheme(const wxString& address);

// The address without its leading blanks.
wxString StripLeadingBlanks(const wxString& address);

// http, https, ftp and mailto: what the browser opens unasked.
bool IsWebAddress(const wxString& address);

// A web address or a "file:" address: the only ones an HTML page of ours makes a live link of.
bool IsLinkableAddress(const wxString& address);

// The one place an href is made of an address from document data. A linkable address gives
// "<a" attributesBefore " href=\"address\"" attributesAfter ">" contentHtml "</a>" (the address
// escaped, without its leading blanks); any other address gives the content followed by the
// address in brackets as escaped text, or the escaped address alone when the content is just
// that. The attributes are markup (each with its leading blank, values escaped by the caller).
wxString HtmlLinkOrText(const wxString& address, const wxString& contentHtml,
                        const wxString& attributesBefore = wxString(),
                        const wxString& attributesAfter = wxString());

// A value as it goes into an address: UTF-8, every byte but the unreserved characters
// (letters, digits, "-", ".", "_", "~") percent-encoded, so it cannot change the address's
// structure.
wxString EncodeUrlValue(const wxString& value);

} // namespace vr
