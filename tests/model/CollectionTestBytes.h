#pragma once
// Records of the container and collection tests, written out by hand.
#include "tests/common/ArchiveBytes.h"
#include "tests/common/TestUtil.h"

#include <cstring>
#include <string>

namespace vrtest {

// An empty comment as the root record stores it.
inline const std::string kEmptyRtf = "{\\rtf1\\deftab708\\pard\\plain }";

// A date record: version 1, year, month 0-11, day.
inline Bytes DateRecord(int year, int month, int day)
{
    return Concat({{1}, DWord(static_cast<uint32_t>(year)), DWord(static_cast<uint32_t>(month)),
                   DWord(static_cast<uint32_t>(day))});
}

// The root record of version 9 as the tests write it: the title and comment given, no
// barcode, links, attachments or custom fields, created on 2001-05-09.
inline Bytes RootRecord(const std::string& title, const std::string& comment)
{
    return Concat({{9}, Str(title), Str(comment), Str(""),
                   {1}, DWord(0),                         // links
                   DateRecord(2001, 4, 9),                // created
                   {1}, DWord(0),                         // attachments
                   {0}});                                 // custom fields
}

// An empty pictures record.
inline const Bytes kNoPictures = Concat({{1}, DWord(0)});

// The test kind's record: the root record, then its own part.
inline Bytes ItemRecord(const std::string& title, uint32_t index, const std::string& country = "",
                        float price = 0.0f, const std::string& webId = "", uint8_t kindVersion = 1,
                        const std::string& comments = "")
{
    return Concat({RootRecord(title, comments), {kindVersion}, DWord(index), Str(country), Float(price),
                   {2}, Str(webId), DWord(1)});
}

} // namespace vrtest
