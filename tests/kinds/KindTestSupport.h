#pragma once
// What the tests of the coin, banknote, book and poster share: the bytes of a collectible base
// record written by hand, the item that stores exactly those bytes, and readers of the export
// pieces (the columns of a CREATE TABLE and of an INSERT, the cells of an HTML row).
#include "base/Archive.h"
#include "base/TextSink.h"
#include "base/XmlDom.h"
#include "base/XmlWriter.h"
#include "kinds/Collectible.h"
#include "tests/common/TestUtil.h"
#include "tests/kinds/CollectibleRecordPieces.h"
#include "tests/kinds/RecordBytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace vrtest {

// The base record the coin, banknote, book and poster tests use (web id "coin-7").
inline Bytes BaseRecord() { return pieces::BaseRecordOf(kEmptyRtf, "coin-7"); }
inline void FillBase(vr::CCollectible& item) { pieces::FillBaseWith(item, wxS("coin-7")); }

// The bytes an item stores.
inline Bytes Stored(vr::CCatalogItem& item)
{
    vr::CArchive out;
    if (!item.Serialize(out))
        return {};
    return out.Bytes();
}

using pieces::CreateColumns;
using pieces::InsertRow;
using pieces::Inserts;

// An item element of the item XML holding the given children, each with its text; get() gives
// the element while the object lives.
struct ParsedItem
{
    vr::CXmlDocument document;
    const vr::CXmlNode* get() const { return document.GetRoot(); }
};

inline ParsedItem Item(std::initializer_list<std::pair<const char*, const char*>> children)
{
    wxString xml = wxS("<ITEM>");
    for (const auto& [name, text] : children) {
        const wxString tag = wxString::FromUTF8(name);
        xml << wxS("<") << tag << wxS(">") << vr::MakeSafeXmlString(wxString::FromUTF8(text)) << wxS("</")
            << tag << wxS(">");
    }
    xml << wxS("</ITEM>");
    ParsedItem item;
    if (!item.document.Load(xml))
        ADD_FAILURE() << item.document.GetError();
    return item;
}

// The number of cells ("<td" or "<th") of each table row.
inline std::vector<size_t> CellsPerRow(const std::string& html)
{
    std::vector<size_t> widths;
    for (size_t at = html.find("<tr>"); at != std::string::npos; at = html.find("<tr>", at + 1)) {
        const std::string row = html.substr(at, html.find("</tr>", at) - at);
        widths.push_back(CountOf(row, "<td") + CountOf(row, "<th"));
    }
    return widths;
}

} // namespace vrtest
