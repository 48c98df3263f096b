/*
 * Builds byte keys that put texts into the order of a word list, and compares or sorts by them.
 * AppendPeopleOrderKey writes three levels one after another: the bare letters, the folded
 * characters with their accents, and the characters as they are. A later level therefore counts
 * only when the earlier ones are equal. ComparePeopleOrder makes two keys for each call, while
 * SortForPeople makes one per text and sorts those.
 */
#include "base/PeopleOrder.h"

#include "base/NumberFormat.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace vr {

namespace {

// The letters U+00C0 to U+017F stand for, in small letters: '*' for those written with two
// letters, '.' for the two signs among them, which stand for themselves.
constexpr char kLatinLetters[] = "aaaaaa*ceeeeiiiidnooooo.ouuuuy**"  // U+00C0
                                 "aaaaaa*ceeeeiiiidnooooo.ouuuuy*y"  // U+00E0
                                 "aaaaaaccccccccddddeeeeeeeeee"      // U+0100
                                 "gggggggghhhhiiiiiiiiii**jjkkk"     // U+011C
                                 "llllllllllnnnnnnnnnoooooo**"       // U+0139
                                 "rrrrrrsssssssstttttt"              // U+0154
                                 "uuuuuuuuuuuuwwyyyzzzzzzs";         // U+0168
constexpr uint32_t kFirstLatin = 0xC0;
// The table is read by position, so one letter too few or too many would shift the ones behind it.
static_assert(sizeof kLatinLetters - 1 == 0x17F - kFirstLatin + 1);

const char* TwoLetters(uint32_t c)
{
    switch (c) {
    case 0xC6: case 0xE6: return "ae";
    case 0xDE: case 0xFE: return "th";
    case 0xDF: return "ss";
    case 0x132: case 0x133: return "ij";
    case 0x152: case 0x153: return "oe";
    default: return "";
    }
}

// One character, so that byte order is code order and no character starts with a zero byte,
// which separates the levels of a key.
void AppendCharacter(std::string& out, uint32_t c)
{
    // Adding 1 keeps the order and leaves the byte 0 free: 'a' (0x61) becomes 0x62, and a zero
    // character becomes 1.
    if (c < 0x7F) {
        out.push_back(static_cast<char>(c + 1));
    } else if (c <= 0xFFFF) {
        // The lead byte 0xF0 lies above every one-byte character, and 0xF8 below above this one,
        // so longer forms sort after shorter ones. Zero bytes can follow a lead byte, as in F0 01
        // 00 for U+0100, but never stand first.
        out.push_back(static_cast<char>(0xF0));
        out.push_back(static_cast<char>(c >> 8));
        out.push_back(static_cast<char>(c));
    } else {
        out.push_back(static_cast<char>(0xF8));
        for (int shift = 24; shift >= 0; shift -= 8)
            out.push_back(static_cast<char>(c >> shift));
    }
}

uint32_t Folded(uint32_t c) { return static_cast<uint32_t>(FoldCase(static_cast<wint_t>(c))); }

// Writes the first level: U+00C4 is entry 4 of the table and becomes "a", U+00DF becomes "ss".
// Characters outside the table and its two signs are just folded.
void AppendLetters(std::string& out, uint32_t c)
{
    if (c >= kFirstLatin && c <= 0x17F) {
        const char letter = kLatinLetters[c - kFirstLatin];
        if (letter == '*') {
            for (const char* p = TwoLetters(c); *p; ++p)
                AppendCharacter(out, static_cast<unsigned char>(*p));
            return;
        }
        if (letter != '.') {
            AppendCharacter(out, static_cast<unsigned char>(letter));
            return;
        }
    }
    AppendCharacter(out, Folded(c));
}

} // namespace

void AppendPeopleOrderKey(const wxString& text, std::string& out)
{
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it)
        AppendLetters(out, static_cast<uint32_t>((*it).GetValue()));
    // The zero is smaller than the start of any character, so a text that is the beginning of
    // another sorts first, whatever the later levels hold.
    out.push_back('\0');
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it)
        AppendCharacter(out, Folded(static_cast<uint32_t>((*it).GetValue())));
    // The last level holds the unchanged text, which makes keys of different texts differ: "Chile"
    // and "chile" agree up to here, then 0x44 comes before 0x64.
    out.push_back('\0');
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it)
        AppendCharacter(out, static_cast<uint32_t>((*it).GetValue()));
}

int ComparePeopleOrder(const wxString& a, const wxString& b)
{
    std::string ka, kb;
    AppendPeopleOrderKey(a, ka);
    AppendPeopleOrderKey(b, kb);
    // std::string compares its bytes as unsigned, which the lead bytes from 0xF0 up need in order
    // to sort last.
    const int order = ka.compare(kb);
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

void SortForPeople(std::vector<wxString>& texts)
{
    // All keys lie in one string and are noted by offset, since the string may move while it
    // grows.
    struct Entry
    {
        size_t text;
        size_t start;
        size_t length;
    };
    std::string keys;
    std::vector<Entry> entries;
    entries.reserve(texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        const size_t start = keys.size();
        AppendPeopleOrderKey(texts[i], keys);
        entries.push_back({i, start, keys.size() - start});
    }
    // Taken only after the last key is appended; an earlier view could point at memory already
    // given up.
    const std::string_view all(keys);
    std::stable_sort(entries.begin(), entries.end(), [all](const Entry& a, const Entry& b) {
        return all.substr(a.start, a.length) < all.substr(b.start, b.length);
    });
    // wxString's swap moves the text where assigning would copy it
    std::vector<wxString> sorted(texts.size());
    // Each index occurs once among the entries, so no text is fetched after it has been swapped
    // out.
    for (size_t i = 0; i < entries.size(); ++i)
        sorted[i].swap(texts[entries[i].text]);
    texts.swap(sorted);
}

} // namespace vr
