#include "base/Cp1252.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace vr;

namespace {

int Sign(int v) { return (v > 0) - (v < 0); }

std::string Key(const wxString& text)
{
    std::string key;
    AppendCp1252OrderKey(text, key);
    return key;
}

} // namespace

// The order of the archive's bytes; characters the code page lacks after every byte. The keys
// order as the texts do.
TEST(Cp1252Order, TextsAndTheirKeysCompareAlike)
{
    struct Case
    {
        const wchar_t* a;
        const wchar_t* b;
        int expected;
    };
    const Case cases[] = {
        {L"", L"", 0},
        {L"", L"a", -1},
        {L"A", L"a", -1},               // capitals first
        {L"Z", L"a", -1},
        {L"ab", L"b", -1},
        {L"Peru", L"Peru", 0},
        {L"z", L"\u20ac", -1},          // the euro sign is byte 0x80
        {L"\u20ac", L"\u00e9", -1},     // 0x80 before 0xE9
        {L"\u0160", L"\u00a0", -1},     // 0x8A before 0xA0, though its code point is higher
        {L"\u00ff", L"\u03a9", -1},     // the last byte before a character without one
        {L"\u00ff", L"\u00ffa", -1},
        {L"\u00ffz", L"\u03a9", -1},
        {L"\u03a9", L"\u0416", -1},     // without bytes: by code point
        {L"\U0001F600", L"\u0416", 1},
        {L"\u0080", L"\u20ac", 1},      // U+0080 has no byte; 0x80 is the euro sign
        {L"\u0081", L"\u0082", -1},     // an undefined byte keeps its place
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(wxString(c.a) + wxS(" / ") + wxString(c.b));
        EXPECT_EQ(Sign(CompareCp1252Order(c.a, c.b)), c.expected);
        EXPECT_EQ(Sign(CompareCp1252Order(c.b, c.a)), -c.expected);
        EXPECT_EQ(Sign(Key(c.a).compare(Key(c.b))), c.expected);
        EXPECT_EQ(Cp1252OrderLess()(c.a, c.b), c.expected < 0);
    }
}
