#pragma once
// The form bodies and headers of the web account's requests. Every value is the Base64 text of
// the field's UTF-8 bytes, then percent-encoded: the body is declared
// application/x-www-form-urlencoded, where a "+" of Base64 would arrive as a blank.
#include <wx/string.h>

#include <cstddef>
#include <string>

namespace vr {

class CSubmitRecord;

// Every byte but letters, digits, "-", ".", "_" and "~" as "%XX".
std::string PercentEncode(const std::string& bytes);
// One form value: Base64 of the text's UTF-8, percent-encoded.
std::string FormValue(const wxString& text);

// The fields of every request: mode, client name and version, user name and password.
std::string BuildRequestPrefix(const wxString& userName, const wxString& password);
// The collection request: the common fields and the record's XML.
std::string BuildCollectionBody(const CSubmitRecord& record, const wxString& userName, const wxString& password);
// An item request: the common fields, then the record's Url, Title, Crc and Xml and the
// collection's address.
std::string BuildItemBody(const CSubmitRecord& record, const wxString& userName, const wxString& password,
                          const wxString& collectionUrl);
// The headers of a POST with a body of that many bytes: Charset, Connection, Content-Length,
// Content-Type, in this order, each "Name: value" and LF.
std::string AppendPostHeaders(size_t bodyLength);

} // namespace vr
