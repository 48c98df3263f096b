#include "exchange/NameValueList.h"
#include "tests/common/TestUtil.h"

#include <gtest/gtest.h>

#include <string>

using vr::CNameValueList;

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

Pairs Read(const std::string& text, bool* ok = nullptr)
{
    CNameValueList list;
    list.Add(wxS("left over"), wxS("from before"));
    const bool read = vr::ReadXmlValuePairs(list, text);
    if (ok)
        *ok = read;
    Pairs pairs;
    for (const auto& [name, value] : list)
        pairs.emplace_back(name.utf8_string(), value.utf8_string());
    return pairs;
}

} // namespace

TEST(ReadXmlValuePairs, RepliesAndThePairsTheyGive)
{
    struct Case {
        const char* name;
        std::string text;
        bool ok;
        Pairs pairs;
    };
    const Case cases[] = {
        {"update reply", "<xml><update><version>2.1</version><date>2026-12-01</date></update></xml>", true,
         {{"version", "2.1"}, {"date", "2026-12-01"}}},
        {"top element in any case", "<XML><a><b>1</b></a></XML>", true, {{"b", "1"}}},
        {"Collection", "<collection><a><b>1</b></a></collection>", true, {{"b", "1"}}},
        {"another top element", "<reply><a><b>1</b></a></reply>", true, {}},
        {"children of the top give nothing", "<xml><version>2.1</version></xml>", true, {}},
        {"entity decoded once", "<xml><a><v>Tom &amp; Jerry &amp;lt;</v></a></xml>", true, {{"v", "Tom & Jerry &lt;"}}},
        {"two child elements give an empty value", "<xml><a><v><x>1</x><y>2</y></v></a></xml>", true, {{"v", ""}}},
        {"an empty element", "<xml><a><v/><w>  </w></a></xml>", true, {{"v", ""}, {"w", ""}}},
        {"blanks trimmed", "<xml><a><v>\n  2.1 \t</v></a></xml>", true, {{"v", "2.1"}}},
        {"CDATA", "<xml><a><v><![CDATA[<b>]]></v></a></xml>", true, {{"v", "<b>"}}},
        {"repeated names kept in order", "<xml><a><v>1</v></a><b><v>2</v><w>3</w></b></xml>", true,
         {{"v", "1"}, {"v", "2"}, {"w", "3"}}},
        {"UTF-8", "<xml><a><v>caf\xC3\xA9</v></a></xml>", true, {{"v", "caf\xC3\xA9"}}},
        {"not well-formed", "<xml><a><v>1</a></xml>", false, {}},
        {"plain text", "No update!", false, {}},
        {"empty", "", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool ok = false;
        EXPECT_EQ(Read(c.text, &ok), c.pairs);
        EXPECT_EQ(ok, c.ok);
    }
}

TEST(ReadXmlValuePairs, NeverLoadsAnExternalEntity)
{
    vrtest::TempDir dir;
    const wxString secret = dir.File(wxS("secret.txt"));
    ASSERT_TRUE(vrtest::WriteFile(secret, "do not read"));
    const std::string text = "<?xml version=\"1.0\"?><!DOCTYPE xml [<!ENTITY s SYSTEM \"file://"
        + secret.utf8_string() + "\"><!ENTITY i \"inner\">]><xml><a><v>&s;</v><w>&i;</w></a></xml>";
    bool ok = false;
    const Pairs pairs = Read(text, &ok);
    for (const auto& [name, value] : pairs)
        EXPECT_EQ(value.find("do not read"), std::string::npos) << name;
}

TEST(NameValueList, FindsNamesWithoutRegardToCase)
{
    CNameValueList list;
    list.Add(wxS("version"), wxS("2.1"));
    list.Add(wxS("Version"), wxS("3.0"));
    list.Add(wxS("date"), wxS(""));
    EXPECT_EQ(list.GetValue(wxS("VERSION")), wxS("2.1"));
    EXPECT_TRUE(list.HasName(wxS("Date")));
    EXPECT_EQ(list.GetValue(wxS("date")), wxS(""));
    EXPECT_FALSE(list.HasName(wxS("dat")));
    EXPECT_EQ(list.GetValue(wxS("missing")), wxS(""));
    list.Clear();
    EXPECT_TRUE(list.empty());
    EXPECT_FALSE(list.HasName(wxS("version")));
}
