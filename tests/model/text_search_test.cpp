// A stored text is searched in its bytes; the answers are those of the search of its wxString.
#include "base/CompactText.h"
#include "model/TextSearch.h"

#include <gtest/gtest.h>

#include <string>

TEST(TextSearch, StoredTextsAnswerAsTheirStrings)
{
    // The part searched for often starts many times before it fits: "aaax" fails at 297 starts and
    // first matches at the 298th of the 300 a's, and "WWWWEND" matches only from the 197th of the
    // 200 W's.
    const std::string longText = std::string(300, 'a') + "xAxA-Walrus 47;" + std::string(200, 'W') + "end";
    struct Case
    {
        std::string text;
        const wchar_t* part;
    };
    // No expected answer stands in the rows, as the search of the wxString supplies it. The bytes
    // E2 84 AA are the Kelvin sign, a character outside ASCII whose lower case is the ASCII k, so
    // it is tried both in the text and against a plain "k".
    const Case cases[] = {
        {"Walrus", L"walrus"},
        {"Walrus", L"WALRUS"},
        {"walrus", L"walruses"},
        {"", L"w"},
        {"w", L"W"},
        {"aaaaab", L"aab"},
        {"aAaAaB", L"AAB"},
        {"abc", L"c"},
        {"abc", L"C"},
        {"abc", L"bc"},
        {"abcd", L"cd"},
        {"abcd", L"cde"},
        {"4711 and 0815", L"0815"},
        {"4711 and 0815", L"4712"},
        {"-1-2-3-", L"-3-"},
        {"[x] (y) {z}", L"(Y) {"},
        {longText, L"walrus 47"},
        {longText, L"WWWWEND"},
        {longText, L"aaax"},
        {longText, L"xaxa-w"},
        {longText, L"walrus 48"},
        {longText, L"endx"},
        {"Gr\xC3\xBC\xC3\x9F" "e aus K\xC3\xB6ln", L"AUS k"},
        {"\xE2\x84\xAA" "elvin", L"kelvin"},
        // texts beyond ASCII are compared a character at a time
        {"K\xC3\xB6ln, not Koln", L"KOLN"},
        {"K\xC3\xB6ln", L"koln"},
        {"\xC3\xBC" "ber", L"BER"},
        {"abc\xC3\xA9", L"c"},
        {"abc\xC3\xA9", L"c\u00e9"},
        {"x\xE2\x84\xAA", L"xk"},
        {"x\xE2\x84\xAA", L"k"},
        {"\xE2\x84\xAA", L"kk"},
        {"\xC4\xB0stanbul", L"istanbul"},
        {"ab\xC3\xA9" "abab", L"abab"},
        {"ab\xC3\xA9" "aba", L"abab"},
        {"\xC3\xA9" + longText, L"walrus 47"},
        {"\xC3\xA9" + longText, L"WWWWEND"},
        {"\xC3\xA9" + longText, L"endx"},
        {"\xC3\xA9", L""},
    };
    for (const Case& c : cases) {
        const wxString string = wxString::FromUTF8(c.text.data(), c.text.size());
        const vr::CText stored(string);
        // Both overloads get the same part and the same flag, so a row fails only when they
        // disagree. The message shows at most 40 bytes of the text, which keeps the long rows
        // readable.
        for (const bool caseSensitive : {false, true})
            EXPECT_EQ(vr::TextContains(stored, c.part, caseSensitive), vr::TextContains(string, c.part, caseSensitive))
                << c.text.substr(0, 40) << " / " << wxString(c.part) << (caseSensitive ? " (case)" : "");
    }
}
