#include "base/CompactText.h"
#include "base/NumberFormat.h"
#include "tests/common/TestUtil.h"

#include <gtest/gtest.h>

using vr::CText;
using namespace vrtest;

TEST(CompactText, KeepsEveryCharacter)
{
    const char* const texts[] = {"", "plain ASCII", "caf\xC3\xA9", "\xE2\x82\xAC 5", "\xD0\x96\xD0\xB8",
                                 "\xF0\x9F\x98\x80 emoji", "tab\tand\r\nbreaks"};
    for (const char* t : texts) {
        const wxString text = U8(t);
        const CText stored(text);
        EXPECT_EQ(stored.Str(), text) << t;
        EXPECT_EQ(stored.Utf8(), std::string(t));
        EXPECT_EQ(stored.empty(), text.empty());
        EXPECT_TRUE(stored == text);
    }
}

// Sorting by a stored text gives the order sorting by its wxString gives, with and without case.
TEST(CompactText, ComparesAsWxStringsDo)
{
    const char* const texts[] = {"", "a", "A", "ab", "Ab", "b", "B", "\xC3\xA9", "\xC3\x89", "e", "f",
                                 "\xD0\x96", "\xD0\xB6", "z\xF0\x9F\x98\x80", "z", "Z1", "z1"};
    const auto sign = [](int v) { return v < 0 ? -1 : v > 0 ? 1 : 0; };
    for (const char* a : texts) {
        for (const char* b : texts) {
            for (const bool caseSensitive : {true, false}) {
                EXPECT_EQ(sign(vr::CompareText(CText(U8(a)), CText(U8(b)), caseSensitive)),
                          sign(vr::CompareText(U8(a), U8(b), caseSensitive)))
                    << a << " / " << b << (caseSensitive ? " exact" : " ignoring case");
            }
        }
    }
}

// Texts up to 15 bytes stay in place, longer ones take a block; copies, moves and a text set
// from its own bytes keep every byte on either side of the limit.
TEST(CompactText, KeepsItsBytesInPlaceAndOnTheHeapAlike)
{
    for (const size_t length : {size_t{0}, size_t{1}, size_t{14}, size_t{15}, size_t{16}, size_t{17}, size_t{300}}) {
        SCOPED_TRACE(length);
        std::string bytes;
        for (size_t i = 0; i < length; ++i)
            bytes += static_cast<char>('a' + i % 26);
        CText text;
        text.AssignUtf8(bytes);
        EXPECT_EQ(text.Utf8(), bytes);
        EXPECT_EQ(text.Size(), length);
        CText copy(text);
        EXPECT_EQ(copy.Utf8(), bytes);
        CText moved(std::move(copy));
        EXPECT_EQ(moved.Utf8(), bytes);
        EXPECT_TRUE(copy.empty());
        copy = moved;
        moved = std::move(copy);
        EXPECT_EQ(moved.Utf8(), bytes);
        EXPECT_TRUE(moved == text);
        // from its own bytes, shorter and whole
        moved.AssignUtf8(moved.Utf8().substr(length / 2));
        EXPECT_EQ(moved.Utf8(), bytes.substr(length / 2));
        const CText& same = text;
        text = same;
        EXPECT_EQ(text.Utf8(), bytes);
        text.clear();
        EXPECT_TRUE(text.empty());
        EXPECT_EQ(text.Str(), wxString());
    }
    EXPECT_EQ(sizeof(CText), 16u);
}
