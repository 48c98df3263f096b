#pragma once
// Records of the container and collection tests, written out by hand.
#include "tests/common/ArchiveBytes.h"
#include "tests/common/TestUtil.h"

#include <cstring>
#include <string>

namespace vrtest {

// An empty comment as the root record stores it.
inline const std::string kEmptyRtf = "{\\rtf1\\deftab708\\pard\\plain }";

// The test kind's record: the root record (version 9, no links, attachments or custom fields)
// created on 2001-05-09, then its own part.
inline Bytes ItemRecord(const std::string& title, uint32_t index, const std::string& country = "",
                        float price = 0.0f, const std::string& webId = "", uint8_t kindVersion = 1,
                        const std::string& comments = "")
{
    return Concat({{9}, Str(title), Str(comments), Str(""), {1}, DWord(0),
                   {1}, DWord(2001), DWord(4), DWord(9), {1}, DWord(0), {0},
                   {kindVersion}, DWord(index), Str(country), Float(price),
                   {2}, Str(webId), DWord(1)});
}

} // namespace vrtest
