#pragma once
// What every kind's tests share: the archive's values written by hand, the export of a few items
// as the export driver writes them, and the texts of an export as UTF-8.
#include "base/ExportOptions.h"
#include "base/TextSink.h"
#include "exchange/ItemExport.h"
#include "kinds/Collectible.h"
#include "tests/common/ArchiveBytes.h"
#include "tests/common/TestUtil.h"

#include <cstring>
#include <initializer_list>
#include <string>

namespace vrtest {

// The header (the first item's) and the rows of the items in one format, as the export writes
// them.
inline std::string ExportItems(vr::ExportFormat format, std::initializer_list<vr::CCollectible*> items,
                               vr::CExportOptions options = vr::CExportOptions())
{
    options.format = format;
    vr::CStringSink sink;
    bool first = true;
    for (vr::CCollectible* item : items) {
        if (first) {
            options.headerRow = true;
            vr::WriteItemExportHeader(*item, sink, options);
            options.headerRow = false;
            first = false;
        }
        vr::WriteItemExportRow(*item, sink, options);
    }
    return sink.Bytes();
}

inline std::string Utf8(const wxString& s) { return std::string(s.utf8_str()); }

// How often `part` occurs in `text`.
inline size_t CountOf(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

} // namespace vrtest
