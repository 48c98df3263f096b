/*
 * Checks how a file name selects an export format, how a fresh record of export switches is set,
 * and how the XML layout switches pass between settings, dialog hook and record. The tests of
 * EditXmlOptions share a fixture that points the process-wide settings store at an ini file in a
 * temporary folder. EditXmlOptions reads the named section into the record, lets an installed hook
 * change the switches, and writes them back to that section on OK.
 */
#include "base/ExportOptions.h"
#include "base/SettingsStore.h"
#include "tests/common/TestUtil.h"

#include <gtest/gtest.h>

using namespace vr;

TEST(ExportOptions, FormatFromFileName)
{
    struct Case
    {
        const char* name;
        ExportFormat format;
    };
    // Letter case is ignored. The dot belongs to the XML ending, so ".xml" matches and "xml" does
    // not, while "xhtml" matches the HTML ending without a dot.
    const Case cases[] = {
        {"/tmp/out.xml", ExportFormat::Xml},
        {"C:\\Coins\\LIST.XML", ExportFormat::Xml},
        {"a.xls", ExportFormat::SpreadsheetHtml},
        {"a.txt", ExportFormat::Text},
        {"a.Csv", ExportFormat::Csv},
        {"a.rtf", ExportFormat::Rtf},
        {"a.htm", ExportFormat::Html},
        {"a.HTML", ExportFormat::HtmlWithPictures},
        {"a.html", ExportFormat::HtmlWithPictures},
        {"xhtml", ExportFormat::HtmlWithPictures},
        {"a.sql", ExportFormat::Sql},
        {".xml", ExportFormat::Xml},
        {"xml", ExportFormat::Unknown},
        {"a.xmlx", ExportFormat::Unknown},
        {"a.doc", ExportFormat::Unknown},
        {"", ExportFormat::Unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CExportOptions(wxString(c.name)).GetFormat(), c.format);
        EXPECT_EQ(ExportFormatFromFileName(wxString(c.name)), c.format);
    }
    // The numeric values are pinned, so reordering the enumerators fails here.
    EXPECT_EQ(static_cast<int>(ExportFormat::Html), 7);
    EXPECT_EQ(static_cast<int>(ExportFormat::HtmlWithPictures), 8);
    EXPECT_EQ(static_cast<int>(ExportFormat::Sql), 9);
}

TEST(ExportOptions, DefaultsAndIncludeFlags)
{
    CExportOptions o(wxS("x.csv"));
    EXPECT_TRUE(o.indent);
    EXPECT_TRUE(o.oneTagPerLine);
    EXPECT_TRUE(o.writeEmptyTags);
    EXPECT_TRUE(o.fullFieldSet);
    EXPECT_FALSE(o.utf8);
    EXPECT_FALSE(o.headerRow);
    EXPECT_EQ(o.depth, 0);
    EXPECT_TRUE(o.AreAllIncludeFlagsSet());

    // An enumerator's value is its index in include: Images clears slot 16, and
    // CustomFieldInclude(3) gives CustomField3, slot 11.
    o.SetIncluded(ExportInclude::Images, false);
    EXPECT_FALSE(o.AreAllIncludeFlagsSet());
    EXPECT_FALSE(o.include[16]);
    o.SetIncluded(ExportInclude::Images, true);
    o.SetIncluded(CustomFieldInclude(3), false);
    EXPECT_FALSE(o.IsIncluded(ExportInclude::CustomField3));
    EXPECT_FALSE(o.include[11]);
    EXPECT_FALSE(o.AreAllIncludeFlagsSet());
    EXPECT_EQ(static_cast<int>(ExportInclude::Duplicates), 0);
    EXPECT_EQ(static_cast<int>(ExportInclude::Year), 8);
    EXPECT_EQ(static_cast<int>(ExportInclude::Status), 14);
}

class XmlOptionsEdit : public testing::Test
{
protected:
    void SetUp() override { CSettingsStore::Get().Configure(true, m_dir.File(wxS("settings.ini"))); }
    // Runs before m_dir is destroyed, so the store has left the temporary ini file by then.
    void TearDown() override
    {
        SetXmlOptionsDialog(nullptr);
        CSettingsStore::Get().ConfigureFromContext();
    }
    vrtest::TempDir m_dir;
};

TEST_F(XmlOptionsEdit, HeadlessReadsSettingsAndEditsNothing)
{
    WriteSettingBool(wxS("Export"), wxS("Indent"), false);
    CExportOptions o(wxS("a.xml"));
    EXPECT_EQ(o.EditXmlOptions(wxS("Export"), wxS("/tmp/a.xml")), kDialogCancel);
    EXPECT_FALSE(o.indent);
    EXPECT_TRUE(o.oneTagPerLine);
    EXPECT_TRUE(o.writeEmptyTags);
    // The fallback is false, so a stored true would show up.
    EXPECT_FALSE(GetSettingBool(wxS("Export"), wxS("WriteEmptyTags"), false)); // nothing written
}

TEST_F(XmlOptionsEdit, OkStoresSwitchesInRecordAndSection)
{
    WriteSettingBool(wxS("SaveView"), wxS("OneTagPerLine"), false);
    wxString seenPath;
    // Starts as true so that a false afterwards proves the hook received the stored value.
    bool seenOneTagPerLine = true;
    SetXmlOptionsDialog([&](CXmlLayoutSwitches& s, const wxString& path) {
        seenPath = path;
        seenOneTagPerLine = s.oneTagPerLine;
        s.indent = false;
        s.writeEmptyTags = false;
        return kDialogOk;
    });
    CExportOptions o(wxS("v.xml"));
    EXPECT_EQ(o.EditXmlOptions(wxS("SaveView"), wxS("/data/v.xml")), kDialogOk);
    EXPECT_EQ(seenPath, wxS("/data/v.xml"));
    EXPECT_FALSE(seenOneTagPerLine);
    EXPECT_FALSE(o.indent);
    EXPECT_FALSE(o.oneTagPerLine);
    EXPECT_FALSE(o.writeEmptyTags);
    EXPECT_FALSE(GetSettingBool(wxS("SaveView"), wxS("Indent"), true));
    EXPECT_FALSE(GetSettingBool(wxS("SaveView"), wxS("WriteEmptyTags"), true));
    // The other section must stay without the key: switches are kept per section.
    EXPECT_EQ(GetSettingString(wxS("Export"), wxS("Indent"), wxS("missing")), wxS("missing"));
}

TEST_F(XmlOptionsEdit, CancelKeepsValuesReadAndWritesNothing)
{
    SetXmlOptionsDialog([](CXmlLayoutSwitches& s, const wxString&) {
        // Changed before cancelling; the record must still hold the value read from settings.
        s.indent = false;
        return kDialogCancel;
    });
    CExportOptions o(wxS("a.xml"));
    EXPECT_EQ(o.EditXmlOptions(wxS("Export"), wxS("a.xml")), kDialogCancel);
    EXPECT_TRUE(o.indent);
    EXPECT_TRUE(GetSettingBool(wxS("Export"), wxS("Indent"), true));
    // The check above would also accept a stored true; reading the key as text tells an absent key
    // from a written one.
    EXPECT_EQ(GetSettingString(wxS("Export"), wxS("Indent"), wxS("missing")), wxS("missing"));
}
