#include "base/Archive.h"
#include "base/CompactText.h"
#include "tests/common/TestUtil.h"

#include <gtest/gtest.h>

#include <utility>

using vr::CArchive;
using vr::CArchiveException;
using namespace vrtest;

namespace {

// A text written as a wxString; the same text kept as a stored text must give the same bytes.
Bytes Stored(const wxString& text)
{
    CArchive ar;
    ar.WriteString(text);
    CArchive compact;
    compact.WriteString(vr::CText(text));
    EXPECT_EQ(Hex(compact.Bytes()), Hex(ar.Bytes()));
    return ar.Bytes();
}

// Read as a wxString; read as a stored text, it must say the same.
wxString Loaded(const Bytes& bytes)
{
    CArchive ar(bytes);
    wxString s = ar.ReadString();
    EXPECT_TRUE(ar.AtEnd());
    CArchive compact(bytes);
    vr::CText text;
    compact.ReadString(text);
    EXPECT_TRUE(compact.AtEnd());
    EXPECT_EQ(text.Str(), s);
    return s;
}

} // namespace

TEST(Archive, IntegersAreLittleEndian)
{
    CArchive ar;
    ar.WriteByte(0x7F);
    ar.WriteWord(0x1234);
    ar.WriteDWord(0xA1B2C3D4);
    ar.WriteInt(-2);
    ar.WriteFloat(1.5f);
    ar.WriteDouble(-0.25);
    const Bytes expected = {0x7F, 0x34, 0x12, 0xD4, 0xC3, 0xB2, 0xA1, 0xFE, 0xFF, 0xFF, 0xFF,
                            0x00, 0x00, 0xC0, 0x3F, // 1.5f
                            0, 0, 0, 0, 0, 0, 0xD0, 0xBF}; // -0.25
    EXPECT_EQ(Hex(ar.Bytes()), Hex(expected));

    CArchive in(expected);
    EXPECT_EQ(in.ReadByte(), 0x7F);
    EXPECT_EQ(in.ReadWord(), 0x1234);
    EXPECT_EQ(in.ReadDWord(), 0xA1B2C3D4u);
    EXPECT_EQ(in.ReadInt(), -2);
    EXPECT_EQ(in.ReadFloat(), 1.5f);
    EXPECT_EQ(in.ReadDouble(), -0.25);
    EXPECT_TRUE(in.AtEnd());
}

// The length prefix at each boundary: one byte up to 254, 0xFF and a WORD up to 65533, and
// 0xFF 0xFFFF and a DWORD from 65534 on.
TEST(Archive, StringLengthPrefixes)
{
    struct Case
    {
        size_t length;
        Bytes prefix;
    };
    const Case cases[] = {
        {0, {0x00}},
        {3, {0x03}},
        {254, {0xFE}},
        {255, {0xFF, 0xFF, 0x00}},
        {256, {0xFF, 0x00, 0x01}},
        {65533, {0xFF, 0xFD, 0xFF}},
        {65534, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
        {70000, {0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        const wxString text(wxUniChar('a'), c.length);
        const Bytes expected = Concat({c.prefix, Repeat('a', c.length)});
        EXPECT_EQ(Stored(text), expected);
        EXPECT_EQ(Loaded(expected), text);
    }
}

TEST(Archive, Cp1252Texts)
{
    // "é" is the one byte E9, "€" is 80; the undefined byte 81 survives a round trip.
    EXPECT_EQ(Stored(U8("é")), (Bytes{0x01, 0xE9}));
    EXPECT_EQ(Stored(U8("€5")), (Bytes{0x02, 0x80, '5'}));
    EXPECT_EQ(Loaded(Bytes{0x03, 'C', 0xE9, 0x9C}), U8("Céœ"));
    EXPECT_EQ(Loaded(Bytes{0x01, 0x81}), wxString(wxUniChar(0x81)));
    EXPECT_EQ(Stored(wxString(wxUniChar(0x81))), (Bytes{0x01, 0x81}));

    // every byte from 0x80 on, between ASCII letters, reads the same into either kind of text
    // and stores back as it was
    Bytes every = {0};
    for (int b = 0x80; b <= 0xFF; ++b) {
        every.push_back(static_cast<uint8_t>(b));
        if (b % 4 == 3)
            every.push_back('x');
    }
    every[0] = static_cast<uint8_t>(every.size() - 1);
    EXPECT_EQ(Hex(Stored(Loaded(every))), Hex(every));
}

TEST(Archive, TextOutsideTheCodePageUsesUtf16Form)
{
    // "Ж" (U+0416) and an emoji (a surrogate pair): FF FE FF, the length in UTF-16 units, then
    // the units little-endian.
    const wxString text = U8("aЖ😀");
    const Bytes expected = {0xFF, 0xFE, 0xFF, 0x04, 'a', 0x00, 0x16, 0x04,
                            0x3D, 0xD8, 0x00, 0xDE};
    EXPECT_EQ(Stored(text), expected);
    EXPECT_EQ(Loaded(expected), text);

    // A long UTF-16 text takes the WORD prefix after the marker.
    const wxString longText = wxString(wxUniChar(0x416), 300);
    const Bytes stored = Stored(longText);
    ASSERT_GE(stored.size(), 6u);
    EXPECT_EQ(Hex(Bytes(stored.begin(), stored.begin() + 6)), "FF FE FF FF 2C 01");
    EXPECT_EQ(stored.size(), 6u + 600u);
    EXPECT_EQ(Loaded(stored), longText);
}

// Where the code page fails part way through a text (after ASCII read eight bytes at a time, or
// after a character of its own), the whole text takes the UTF-16 form; its length counts the
// units, so a pair of surrogates counts two and can move the text to the longer prefix.
TEST(Archive, TextsMixingEveryKindOfCharacterGiveTheBytesWrittenByHand)
{
    const auto units = [](std::initializer_list<uint16_t> list) {
        Bytes bytes;
        for (const uint16_t u : list) {
            bytes.push_back(static_cast<uint8_t>(u));
            bytes.push_back(static_cast<uint8_t>(u >> 8));
        }
        return bytes;
    };
    const auto utf16 = [](const Bytes& prefix, const Bytes& body) { return Concat({{0xFF, 0xFE, 0xFF}, prefix, body}); };
    const wxString emoji = U8("😀");
    struct Case
    {
        const char* what;
        wxString text;
        Bytes bytes;
    };
    const Case cases[] = {
        {"ASCII runs between characters of the code page", U8("abcdefghé12345678Ü€œxyz"),
         Concat({{0x17}, Bytes{'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 0xE9}, Bytes{'1', '2', '3', '4', '5', '6', '7', '8'},
                 Bytes{0xDC, 0x80, 0x9C, 'x', 'y', 'z'}})},
        {"the undefined byte between the C1 controls", U8("a\u0081b"), Bytes{0x03, 'a', 0x81, 'b'}},
        {"a character the code page lacks after a long ASCII start", U8("abcdefghijŁ"),
         utf16({0x0B}, units({'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 0x0141}))},
        {"after a character of the code page", U8("é€Ж"), utf16({0x03}, units({0xE9, 0x20AC, 0x0416}))},
        {"pairs next to each other", U8("😀😀a"), utf16({0x05}, units({0xD83D, 0xDE00, 0xD83D, 0xDE00, 'a'}))},
        {"127 pairs: 254 units", [&] { wxString s; for (int i = 0; i < 127; ++i) s += emoji; return s; }(),
         utf16({0xFE}, [&] { Bytes b; for (int i = 0; i < 127; ++i) b = Concat({b, units({0xD83D, 0xDE00})}); return b; }())},
        {"128 pairs: 256 units, the WORD prefix", [&] { wxString s; for (int i = 0; i < 128; ++i) s += emoji; return s; }(),
         utf16({0xFF, 0x00, 0x01},
               [&] { Bytes b; for (int i = 0; i < 128; ++i) b = Concat({b, units({0xD83D, 0xDE00})}); return b; }())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Hex(Stored(c.text)), Hex(c.bytes));
        EXPECT_EQ(Loaded(c.bytes), c.text);
    }
}

TEST(Archive, Counts)
{
    struct Case
    {
        uint32_t count;
        Bytes bytes;
    };
    const Case cases[] = {
        {0, {0x00, 0x00}},
        {0xFFFE, {0xFE, 0xFF}},
        {0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
        {0x12345, {0xFF, 0xFF, 0x45, 0x23, 0x01, 0x00}},
    };
    for (const Case& c : cases) {
        CArchive ar;
        ar.WriteCount(c.count);
        EXPECT_EQ(ar.Bytes(), c.bytes);
        CArchive in(c.bytes);
        EXPECT_EQ(in.ReadCount(), c.count);
    }
}

TEST(Archive, DamagedInputFailsCleanly)
{
    const Bytes cases[] = {
        {},                                   // nothing at all
        {0x05, 'a', 'b'},                     // text shorter than its length
        {0xFF, 0x10},                         // prefix cut inside its WORD
        {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}, // 2 GB claimed by 7 bytes
        {0xFF, 0xFE, 0xFF, 0x02, 'a', 0x00},  // UTF-16 text cut short
        {0xFF, 0xFE, 0xFF, 0xFF, 0xFE, 0xFF}, // the marker twice
    };
    for (const Bytes& b : cases) {
        SCOPED_TRACE(Hex(b));
        CArchive in(b);
        EXPECT_THROW(in.ReadString(), CArchiveException);
    }
    CArchive shortWord(Bytes{0x01});
    EXPECT_THROW(shortWord.ReadWord(), CArchiveException);
    CArchive shortDouble(Bytes{1, 2, 3, 4, 5, 6, 7});
    EXPECT_THROW(shortDouble.ReadDouble(), CArchiveException);

    // A count is checked against the bytes left before anything is allocated for it.
    CArchive counted(Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F, 1, 2, 3});
    const uint32_t n = counted.ReadCount();
    EXPECT_EQ(n, 0x0FFFFFFFu);
    EXPECT_THROW(counted.CheckCount(n, 1), CArchiveException);
    EXPECT_NO_THROW(counted.CheckCount(3, 1));
    EXPECT_THROW(counted.CheckCount(2, 2), CArchiveException);
    EXPECT_THROW(counted.ReadBlock(0xFFFFFFFFFFull), CArchiveException);
}

TEST(Archive, SinkGetsTheSameBytesInBlocks)
{
    // texts in the code page and outside it, over several blocks of the sink
    const wxString texts[] = {wxS("plain"), U8("aЖ😀"), wxString(wxUniChar('x'), 300), U8("Céœ€"), wxString()};
    CArchive memory;
    Bytes sunk;
    size_t calls = 0;
    CArchive streamed([&](const uint8_t* data, size_t size) {
        sunk.insert(sunk.end(), data, data + size);
        ++calls;
    });
    for (int i = 0; i < 50000; ++i) {
        for (CArchive* ar : {&memory, &streamed}) {
            ar->WriteString(texts[i % 5]);
            ar->WriteDWord(static_cast<uint32_t>(i));
        }
    }
    EXPECT_EQ(streamed.Position(), memory.Bytes().size());
    streamed.Flush();
    EXPECT_TRUE(streamed.Bytes().empty());
    EXPECT_GT(calls, 2u);
    EXPECT_EQ(sunk, memory.Bytes());
    EXPECT_EQ(streamed.Position(), sunk.size());
}

// A block of a sink's block size or more (an attachment's bytes) goes to the sink as it stands,
// after the bytes held before it: the save makes no copy of it.
TEST(Archive, SinkGetsALargeBlockWithoutACopy)
{
    const Bytes block(3 << 20, 0x5A);
    CArchive memory;
    Bytes sunk;
    std::vector<std::pair<const uint8_t*, size_t>> calls;
    CArchive streamed([&](const uint8_t* data, size_t size) {
        sunk.insert(sunk.end(), data, data + size);
        calls.emplace_back(data, size);
    });
    for (CArchive* ar : {&memory, &streamed}) {
        ar->WriteDWord(static_cast<uint32_t>(block.size()));
        ar->WriteBytes(block.data(), block.size());
        ar->WriteString(wxString(wxS("after")));
    }
    EXPECT_EQ(streamed.Position(), memory.Bytes().size());
    streamed.Flush();
    EXPECT_EQ(sunk, memory.Bytes());
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].second, 4u) << "what was held before goes first";
    EXPECT_EQ(calls[1], std::make_pair(block.data(), block.size())) << "the block itself";
    EXPECT_EQ(calls[2].second, 6u);
}

// Taking the bytes leaves an empty archive that writes on; an empty block (an empty picture's
// bytes) adds nothing; a loading archive refuses every write.
TEST(Archive, TakenBytesLeaveAnArchiveThatWritesOn)
{
    CArchive ar;
    ar.WriteBytes(nullptr, 0);
    ar.WriteString(wxString(wxS("ab")));
    EXPECT_EQ(ar.TakeBytes(), (Bytes{0x02, 'a', 'b'}));
    EXPECT_TRUE(ar.Bytes().empty());
    ar.WriteWord(0x0102);
    EXPECT_EQ(ar.Bytes(), (Bytes{0x02, 0x01}));

    CArchive in(Bytes{0x01});
    EXPECT_THROW(in.WriteByte(1), CArchiveException);
    EXPECT_THROW(in.WriteString(wxString(wxS("x"))), CArchiveException);
    EXPECT_THROW(in.WriteString(vr::CText(wxS("x"))), CArchiveException);
    EXPECT_EQ(in.ReadByte(), 0x01);
}

TEST(Archive, ReadingIntoATextReplacesItOnlyWhenTheReadSucceeds)
{
    wxString text = wxS("old value that is longer");
    CArchive ar(Bytes{0x02, 'n', 'w', 0x05, 'c', 'u', 't'});
    ar.ReadString(text);
    EXPECT_EQ(text, wxS("nw"));
    EXPECT_THROW(ar.ReadString(text), CArchiveException);
    EXPECT_EQ(text, wxS("nw"));

    vr::CText stored(wxS("old value"));
    CArchive again(Bytes{0x02, 'n', 0xE9, 0xFF, 0xFE, 0xFF, 0x02, 0x16, 0x04});
    again.ReadString(stored);
    EXPECT_EQ(stored.Str(), U8("né"));
    EXPECT_THROW(again.ReadString(stored), CArchiveException);
    EXPECT_EQ(stored.Str(), U8("né"));
}

// A lone surrogate in the UTF-16 form cannot stand in a text: it reads as U+FFFD either way.
TEST(Archive, LoneSurrogateReadsAsReplacementCharacter)
{
    const Bytes bytes = {0xFF, 0xFE, 0xFF, 0x02, 0x00, 0xD8, 'x', 0x00};
    EXPECT_EQ(Loaded(bytes), U8("\uFFFDx"));
}

// A stored text's ASCII is read in blocks: wherever the other characters fall among it, in
// either form, the text reads as the one-character reader of a wxString reads it.
TEST(Archive, StoredTextsReadTheSameWhereverTheirOtherCharactersFall)
{
    const auto utf16 = [](const std::vector<uint16_t>& units) {
        Bytes bytes = {0xFF, 0xFE, 0xFF, static_cast<uint8_t>(units.size())};
        for (const uint16_t u : units) {
            bytes.push_back(static_cast<uint8_t>(u));
            bytes.push_back(static_cast<uint8_t>(u >> 8));
        }
        return bytes;
    };
    const std::vector<std::vector<uint16_t>> others = {
        {0x0416},         {0x00E9},         {0xD83D, 0xDE00}, // a pair
        {0xD800},         {0xDC00},         {0xD83D},         // lone surrogates
        {0xD800, 0xD83D, 0xDE00},                           // a lone high surrogate before a pair
    };
    for (const auto& other : others) {
        for (size_t before = 0; before < 10; ++before) {
            for (size_t after = 0; after < 10; ++after) {
                std::vector<uint16_t> units(before, 'a');
                units.insert(units.end(), other.begin(), other.end());
                units.insert(units.end(), after, 'b');
                Loaded(utf16(units));
            }
        }
    }
    // long runs of other characters, with a pair across each place a run may be split
    for (size_t run = 58; run < 70; ++run) {
        std::vector<uint16_t> units(run, 0x0416);
        units.insert(units.end(), {0xD83D, 0xDE00, 'z', 0xD800});
        Loaded(utf16(units));
    }
    // the code page's form: an accented letter among ASCII
    for (size_t before = 0; before < 18; ++before) {
        Bytes bytes(1 + before, 'a');
        bytes[0] = static_cast<uint8_t>(before + 6);
        bytes.insert(bytes.end(), {0xE9, 'b', 'c', 'd', 'e', 0x80});
        EXPECT_EQ(Loaded(bytes), wxString(before, 'a') + U8("ébcde€"));
    }
}
