// The one-pass reading of the RTF the program wraps around plain comments gives exactly what the
// full readers give, and leaves every text of another shape to them.
#include "base/RtfConverter.h"
#include "tests/common/TestUtil.h"

#include <gtest/gtest.h>

#include <wx/dir.h>

#include <string>
#include <vector>

using namespace vr;

namespace {

std::string Utf8(const wxString& text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return std::string(utf8.data(), utf8.length());
}

std::string FullPlain(const std::string& rtf)
{
    wxString out;
    return RtfToPlainText(wxString::FromUTF8(rtf), out) ? Utf8(out) : std::string("(failed)");
}

std::string FullHtml(const std::string& rtf)
{
    CRtfHtmlConverter converter(0);
    converter.SetFirstOption(0);
    converter.SetRtf(wxString::FromUTF8(rtf));
    return Utf8(converter.GetHtml());
}

std::string Own(const std::string& body) { return std::string(kOwnRtfStart) + body + "}"; }

// Both readers agree with the full ones wherever the fast one takes the text; returns whether
// it took it.
bool CheckAgainstFullReaders(const std::string& rtf)
{
    std::string plain, html;
    const bool tookPlain = OwnRtfToPlainText(rtf, plain);
    const bool tookHtml = OwnRtfToHtml(rtf, html);
    EXPECT_EQ(tookPlain, tookHtml) << rtf;
    if (tookPlain) {
        EXPECT_EQ(plain, FullPlain(rtf)) << rtf;
    }
    if (tookHtml) {
        EXPECT_EQ(html, FullHtml(rtf)) << rtf;
    }
    return tookPlain;
}

std::vector<std::string> FilesIn(const wxString& folder)
{
    std::vector<std::string> contents;
    wxArrayString files;
    wxDir::GetAllFiles(folder, &files, wxString(), wxDIR_FILES);
    for (const wxString& file : files)
        contents.push_back(vrtest::ReadFile(file));
    return contents;
}

} // namespace

TEST(RtfOwnShape, TakesTheProgramsWrappingAndAgreesWithTheFullReaders)
{
    struct Case
    {
        const char* body;
        bool taken;
    };
    const Case cases[] = {
        {"", true},
        {"plain words", true},
        {" leading and trailing blanks ", true},
        {"line one\\par line two\\par ", true},
        {"\\par \\par \\par ", true},
        {"a\\par \\par b", true},
        {"a\\par\\par b", true},
        {"end with a break\\par", true},
        {"\\\\ \\{ \\} escaped", true},
        {"\\\\par is text", true},
        {"raw\r\nbreaks\rand\nfeeds\\par \r\n\\par x", true},
        {"\r\n", true},
        {"markup <b>&amp;</b> \"quoted\" 'single'", true},
        {"symbols (c) (C) (r) (R) (tm) (TM) (t\r\nm)", true},
        {"\xC3\xBC\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \xC3\xBF", true},
        {"tab\tinside", true},
        // control words, groups and escapes the readers might take differently
        {"\\b bold\\b0", false},
        {"\\par5 x", false},
        {"\\par-1 x", false},
        {"\\par- x", false},
        {"\\parx", false},
        {"\\pard x", false},
        {"\\'e9", false},
        {"\\u233?", false},
        {"\\tab x", false},
        {"{\\i group}", false},
        {"early} end", false},
        {"ends in a backslash\\", false},
        {"\\\\\\", false},
        {"\\~", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckAgainstFullReaders(Own(c.body)), c.taken) << c.body;

    // the prefix exactly, and the closing brace last
    for (const char* other : {"{\\rtf1\\deftab708\\pard\\plain", "{\\rtf1\\deftab708\\pard\\plain x} ",
                              "{\\RTF1\\deftab708\\pard\\plain x}", "{\\rtf1\\ansi\\deftab708\\pard\\plain x}",
                              "{\\rtf1\\deftab708\\pard\\plainx}", "plain text", ""})
        EXPECT_FALSE(CheckAgainstFullReaders(other)) << other;
}

TEST(RtfOwnShape, LineBreakOfThePlainText)
{
    std::string out;
    ASSERT_TRUE(OwnRtfToPlainText(Own("a\\par b\r\nc"), out, "\r\n"));
    EXPECT_EQ(out, "a\r\nbc");
}

// Every file of the fuzz seeds and of the RTF samples, as it is and as the body of the program's
// wrapping: whatever the fast readers take, they read as the full ones do.
TEST(RtfOwnShape, SeedsAndSamplesAgreeWithTheFullReaders)
{
    std::vector<std::string> inputs = FilesIn(vrtest::TestDataDir() + wxS("/fuzz/rtf"));
    const std::vector<std::string> samples = FilesIn(vrtest::TestDataDir() + wxS("/rtf"));
    inputs.insert(inputs.end(), samples.begin(), samples.end());
    ASSERT_GE(inputs.size(), 5u);
    for (const std::string& input : inputs) {
        if (!wxString::FromUTF8(input.data(), input.size()).empty() || input.empty()) {
            CheckAgainstFullReaders(input);
            CheckAgainstFullReaders(Own(input));
        }
        // each line on its own as well, so the bodies of every shape get read
        size_t start = 0;
        for (size_t end; (end = input.find('\n', start)) != std::string::npos; start = end + 1) {
            const std::string line = input.substr(start, end - start);
            if (!wxString::FromUTF8(line.data(), line.size()).empty())
                CheckAgainstFullReaders(Own(line));
        }
    }
}
