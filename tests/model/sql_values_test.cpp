// The SQL dump's value formatters and the structure descriptors: the literals a strict server
// takes, the INSERT statement and the "F" elements.
#include "base/ExportOptions.h"
#include "base/TextSink.h"
#include "model/FieldDef.h"
#include "model/ItemDate.h"
#include "model/SqlDump.h"
#include "tests/common/TestUtil.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

using namespace vr;
using vrtest::U8;

TEST(SqlValues, SqlStrings)
{
    struct Case
    {
        wxString value;
        const char* literal;
    };
    // For end\" the backslash is doubled and the quote escaped. Escaping the quote alone would
    // give end\\", where the pair reads as one backslash and the quote closes the literal. An
    // empty text becomes NULL. The text with a zero character is built with its length of 6, since
    // it would otherwise stop at the zero.
    const Case cases[] = {
        {wxS("plain"), "\"plain\""},
        {wxString(), "NULL"},
        {wxS("O'Brien"), "\"O\\'Brien\""},
        {wxS("say \"hi\""), "\"say \\\"hi\\\"\""},
        {wxS("C:\\temp\\x"), "\"C:\\\\temp\\\\x\""},
        // a backslash before a quote cannot undo the quote's escape
        {wxS("end\\\""), "\"end\\\\\\\"\""},
        {wxS("end\\"), "\"end\\\\\""},
        {wxS("a\r\nb"), "\"a\\r\\nb\""},
        {wxS("lone\rcr lone\nlf"), "\"lone\\rcr lone\\nlf\""},
        {wxString(L"nul\0in", 6), "\"nul\\0in\""},
        {wxString(L"ctrl\x1Az"), "\"ctrl\\Zz\""},
        {wxS("tab\tstays"), "\"tab\tstays\""},
        {U8("\xE2\x82\xAC \xC3\xA4"), "\"\xE2\x82\xAC \xC3\xA4\""},
    };
    for (const Case& c : cases) {
        wxString columns, values;
        AppendSqlString(columns, values, wxS("C"), c.value);
        EXPECT_EQ(std::string(values.utf8_str()), c.literal) << c.value;
        EXPECT_EQ(columns, wxS("`C`"));
    }
    // Rich text is exported with its markup, and the backslash of \rtf1 is doubled like any other.
    wxString columns, values;
    AppendSqlRichText(columns, values, wxS("R"), wxS("{\\rtf1 x}"));
    EXPECT_EQ(values, wxS("\"{\\\\rtf1 x}\""));
}

TEST(SqlValues, SqlNumbersBlobsAndLists)
{
    // One pair of strings collects the whole row, and each append must extend both or neither, or
    // values would slide under the wrong columns. 4000000000 lies above the signed 32-bit range.
    // Whole floats print without decimals, 12.5 with two. NaN and infinity have no number to write
    // and become NULL.
    wxString columns, values;
    AppendSqlUnsigned(columns, values, wxS("IS_COLLECTIBLE_INDEX"), 4000000000u);
    AppendSqlInt(columns, values, wxS("IS_IS_SPECIMEN"), -1);
    AppendSqlFloat(columns, values, wxS("PRICE"), 0.0f);
    AppendSqlFloat(columns, values, wxS("PRICE2"), 12.0f);
    AppendSqlFloat(columns, values, wxS("PRICE3"), 12.5f);
    AppendSqlFloat(columns, values, wxS("NAN"), std::numeric_limits<float>::quiet_NaN());
    AppendSqlFloat(columns, values, wxS("INF"), std::numeric_limits<float>::infinity());
    AppendSqlString(columns, values, wxS("LEFT_OUT"), wxS("x"), false);
    // Two hex digits per byte keep the leading zero of 0a, and 0x22, the double quote, needs no
    // escape in this form. An empty blob becomes NULL instead of a 0x without digits.
    AppendSqlBlob(columns, values, wxS("IS_IMAGE"), std::vector<uint8_t>{0x0a, 0xff, 0x22});
    AppendSqlBlob(columns, values, wxS("EMPTY"), std::vector<uint8_t>{});
    AppendSqlBlob(columns, values, wxS("OFF"), std::vector<uint8_t>{1}, false);
    EXPECT_EQ(columns, wxS("`IS_COLLECTIBLE_INDEX`,`IS_IS_SPECIMEN`,`PRICE`,`PRICE2`,`PRICE3`,`NAN`,`INF`,"
                           "`IS_IMAGE`,`EMPTY`"));
    EXPECT_EQ(values, wxS("4000000000,-1,0,12,12.50,NULL,NULL,0x0aff22,NULL"));
}

TEST(SqlValues, InsertStatement)
{
    wxString columns, values;
    AppendSqlUnsigned(columns, values, wxS("IS_COLLECTIBLE_INDEX"), 3);
    AppendSqlString(columns, values, wxS("IS_TITLE"), wxS("Front"));
    // The table name is quoted here, while the column list arrives already quoted by the append
    // functions.
    EXPECT_EQ(FormatSqlInsert(wxS("vr_images"), columns, values),
              wxS("INSERT INTO `vr_images` (`IS_COLLECTIBLE_INDEX`,`IS_TITLE`) VALUES(3,\"Front\");\r\n"));
    CStringSink sink;
    WriteSqlInsert(sink, wxS("vr_coins"), wxS("`A`"), wxS("1"));
    EXPECT_EQ(sink.Bytes(), "INSERT INTO `vr_coins` (`A`) VALUES(1);\r\n");
    // A back-quote inside a name is doubled, so it cannot close the quoted name.
    EXPECT_EQ(QuoteSqlIdentifier(wxS("odd`name")), wxS("`odd``name`"));
}

TEST(StructureDescriptor, FieldDescriptor)
{
    CExportOptions o;
    o.format = ExportFormat::Xml;
    // The depth is the number of tabs before F, and the elements inside get one more. It must be
    // back at 1 after each call, or the second descriptor would be indented too far.
    o.depth = 1;
    CStringSink sink;
    WriteFieldDescriptor(sink, o, wxS("Nominal"), wxS("number"), wxS("Face Value"));
    WriteFieldDescriptorText(sink, o, wxS("isbn"), wxS("string"), wxS("<ISBN> & co"));
    EXPECT_EQ(o.depth, 1);
    EXPECT_EQ(sink.Bytes(),
              "\t<F>\r\n\t\t<Tag>Nominal</Tag>\r\n\t\t<Type>number</Type>\r\n\t\t<Title>Face Value</Title>\r\n\t</F>\r\n"
              "\t<F>\r\n\t\t<Tag>isbn</Tag>\r\n\t\t<Type>string</Type>\r\n"
              "\t\t<Title>&lt;ISBN&gt; &amp; co</Title>\r\n\t</F>\r\n");
}

// Dates go to the dump as a date a strict server takes, or NULL.
TEST(SqlValues, SqlDates)
{
    struct Case
    {
        CItemDate date;
        const char* literal;
    };
    // Months count from 0, so month 2 is written 03. February 29 passes in 2012 and in 2000, which
    // divides by 400, but not in 1900 or 2011. Day 0, day 31 in April, a negative month or year
    // and the year 10000 give NULL, while 999 is padded to 0999.
    const Case cases[] = {
        {CItemDate(2012, 2, 7), "\"2012-03-07\""},
        {CItemDate(2012, 11, 31), "\"2012-12-31\""},
        {CItemDate(2012, 1, 29), "\"2012-02-29\""},
        {CItemDate(2000, 1, 29), "\"2000-02-29\""},
        {CItemDate(999, 0, 5), "\"0999-01-05\""},
        {CItemDate(0, 0, 0), "NULL"},
        {CItemDate(2012, 3, 0), "NULL"},
        {CItemDate(2011, 1, 29), "NULL"},
        {CItemDate(1900, 1, 29), "NULL"},
        {CItemDate(2012, 1, 31), "NULL"},
        {CItemDate(2012, 3, 31), "NULL"},
        {CItemDate(-44, 2, 15), "NULL"},
        {CItemDate(10000, 0, 1), "NULL"},
        {CItemDate(2012, -1, 1), "NULL"},
    };
    for (const Case& c : cases) {
        wxString columns, values;
        AppendSqlDate(columns, values, wxS("CO_CREATED"), c.date);
        AppendSqlDate(columns, values, wxS("LEFT_OUT"), c.date, false);
        EXPECT_EQ(columns, wxS("`CO_CREATED`"));
        EXPECT_EQ(values, wxString(c.literal)) << c.date.GetYear() << "-" << c.date.GetMonth() << "-" << c.date.GetDay();
    }
}

// The dump's texts from UTF-8: MySQL's escapes, non-ASCII as it is, NULL for nothing; numbers and
// dates written on the stack; names in back-quotes.
TEST(SqlValues, SqlRowOfStoredTexts)
{
    CSqlRow row;
    // The zero is added as a string of its own, because a literal taken as a char pointer would
    // end there.
    AppendSqlString(row, "VR_TITLE", "M\xC3\xBCnze \"A\" \\ 'b'\r\n\x1A" + std::string(1, '\0') + "end");
    AppendSqlString(row, "VR_EMPTY", "");
    AppendSqlString(row, "VR_LEFT_OUT", "x", false);
    AppendSqlNumber(row, "VR_PRICE", 12.5);
    // Negative zero must print as 0, without its sign.
    AppendSqlNumber(row, "VR_ZERO", -0.0);
    AppendSqlNumber(row, "VR_NAN", std::numeric_limits<double>::quiet_NaN());
    AppendSqlInt(row, "VR_YEAR", -44);
    AppendSqlUnsigned(row, "VR_INDEX", 4000000000u);
    AppendSqlDate(row, "VR_DATE", CItemDate(2012, 1, 29));
    AppendSqlDate(row, "VR_NO_DATE", CItemDate(2011, 1, 29));
    AppendSqlString(row, "odd`name", "v");
    // VR_LEFT_OUT is missing from both strings, while VR_EMPTY keeps its column and gets NULL: an
    // excluded field and an empty one are different things.
    EXPECT_EQ(row.columns, "`VR_TITLE`,`VR_EMPTY`,`VR_PRICE`,`VR_ZERO`,`VR_NAN`,`VR_YEAR`,`VR_INDEX`,`VR_DATE`,"
                           "`VR_NO_DATE`,`odd``name`");
    EXPECT_EQ(row.values, "\"M\xC3\xBCnze \\\"A\\\" \\\\ \\'b\\'\\r\\n\\Z\\0end\",NULL,12.50,0,NULL,-44,4000000000,"
                          "\"2012-02-29\",NULL,\"v\"");
    CStringSink sink;
    // The table name arrives raw and is quoted when the statement is written, so its back-quote is
    // doubled at that point; the row's columns were quoted as they were appended.
    WriteSqlInsert(sink, "VR_C`OINS", row);
    EXPECT_EQ(sink.Bytes(), "INSERT INTO `VR_C``OINS` (" + row.columns + ") VALUES(" + row.values + ");\r\n");
}
