/*
 * Checks the conversions between wxString and bytes in UTF-8, Windows-1252 and UTF-16. Most cases
 * are tables of hand-written bytes with the text expected from them, and the broken inputs
 * separate what is cut short from what is refused.
 */
#include "base/Cp1252.h"
#include "base/TextEncoding.h"
#include "tests/common/TestUtil.h"

#include <gtest/gtest.h>

using namespace vr;
using vrtest::U8;

TEST(TextEncoding, StringToUtf8)
{
    EXPECT_EQ(_StringToUTF8(wxS("abc")), "abc");
    // The three characters take 2, 3 and 2 bytes in UTF-8.
    EXPECT_EQ(_StringToUTF8(wxString(L"\x00E9\x20AC\x0416")), "\xC3\xA9\xE2\x82\xAC\xD0\x96");
    EXPECT_EQ(_StringToUTF8(wxString(L"\x1F600")), "\xF0\x9F\x98\x80");
    EXPECT_EQ(_StringToUTF8(wxString()), "");
}

TEST(TextEncoding, Utf8ToString)
{
    struct Case
    {
        std::string bytes;
        // No value means the bytes are refused, which differs from an empty text: "" converts to
        // an empty text and succeeds.
        std::optional<std::wstring> text;
    };
    const Case cases[] = {
        {"abc", L"abc"},
        {"\xC3\xA9\xE2\x82\xAC", L"\x00E9\x20AC"},
        {"\xF0\x9F\x98\x80!", L"\x1F600!"},
        {"ab\xC3", L"ab"},              // continuation missing at the end: what came before
        {"a\xE2\x82" "b\xC3\xA9", L"a"}, // continuation missing inside: stops there
        {"\xED\xA0\x80x", L"\xFFFDx"},  // a surrogate half is no character
        {"a\xF8\x80", std::nullopt},
        {"\xFF", std::nullopt},
        {"", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(vrtest::Hex(vrtest::Bytes(c.bytes.begin(), c.bytes.end())));
        const auto got = _UTF8ToString(c.bytes);
        ASSERT_EQ(got.has_value(), c.text.has_value());
        if (got) {
            EXPECT_EQ(got->ToStdWstring(), *c.text);
        }
    }
}

TEST(TextEncoding, IsUtf8AndCount)
{
    EXPECT_TRUE(_IsUTF8String("plain"));
    EXPECT_TRUE(_IsUTF8String("\xEF\xBB\xBF\xC3\xA9"));
    EXPECT_TRUE(_IsUTF8String("\xF0\x9F\x98\x80"));
    EXPECT_TRUE(_IsUTF8String(""));
    EXPECT_FALSE(_IsUTF8String("caf\xE9"));        // Windows-1252
    EXPECT_FALSE(_IsUTF8String("\xE2\x82"));
    // The literal is split because "\xC3a" would be read as one hex escape.
    EXPECT_FALSE(_IsUTF8String("\xC3" "a"));
    EXPECT_FALSE(_IsUTF8String("\xF8\x80\x80\x80"));

    EXPECT_EQ(_UTF8NumChars("abc"), 3u);
    // Nine bytes, 2 + 3 + 4, make three characters.
    EXPECT_EQ(_UTF8NumChars("\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"), 3u);
    EXPECT_EQ(_UTF8NumChars(""), 0u);
}

TEST(TextEncoding, AnsiCodePage)
{
    EXPECT_EQ(_StringToAnsi(wxString(L"caf\x00E9 \x20AC")), "caf\xE9 \x80");
    // A Cyrillic letter has no place in Windows-1252, so a question mark stands in for it.
    EXPECT_EQ(_StringToAnsi(wxString(L"\x0416")), "?");
    EXPECT_EQ(_StringToUnicode("caf\xE9 \x80").ToStdWstring(), L"caf\x00E9 \x20AC");
    EXPECT_EQ(_StringToUnicode(""), wxS(""));
}

// UTF-16 with its byte-order mark, bytes written by hand: either order, a surrogate pair, and
// what is refused.
TEST(TextEncoding, Utf16TextWithItsByteOrderMark)
{
    const struct
    {
        const char* what;
        // Texts with NUL bytes are built with their length, as a plain literal would end at the
        // first NUL. The first case has 12 bytes: the mark and five 16-bit units, the last two
        // being one surrogate pair.
        std::string bytes;
        bool read;
        const char* text; // UTF-8
    } cases[] = {
        {"little-endian", std::string("\xFF\xFE" "a\0\xE4\0\xAC\x20\x3D\xD8\x00\xDE", 12), true, "a\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80"},
        {"big-endian", std::string("\xFE\xFF\0a\0\xE4\x20\xAC\xD8\x3D\xDE\x00", 12), true, "a\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80"},
        {"the mark alone", "\xFF\xFE", true, ""},
        {"no mark", std::string("a\0b\0", 4), false, ""},
        {"UTF-8 mark", "\xEF\xBB\xBF" "ab", false, ""},
        {"odd length", std::string("\xFF\xFE" "a\0b", 5), false, ""},
        {"high surrogate alone", std::string("\xFF\xFE\x3D\xD8" "a\0", 6), false, ""},
        {"low surrogate alone", std::string("\xFE\xFF\xDE\x00", 4), false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The old text must be gone even after a refusal, since the refused cases expect an empty
        // string.
        wxString text = wxS("old");
        EXPECT_EQ(vr::DecodeUtf16Text(c.bytes, text), c.read);
        EXPECT_EQ(text, wxString::FromUTF8(c.text));
        // Only the first two bytes count here: an odd length or a lone surrogate still has its
        // mark, though decoding fails.
        EXPECT_EQ(vr::HasUtf16Bom(c.bytes), std::string_view(c.what) != "no mark" && std::string_view(c.what) != "UTF-8 mark");
    }
}
