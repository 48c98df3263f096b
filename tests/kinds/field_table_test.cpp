// The field tables of every kind: what the item document writes of a field is what it reads
// back under the same element.
#include "exchange/ItemXml.h"
#include "kinds/Banknote.h"
#include "kinds/Book.h"
#include "kinds/Coin.h"
#include "kinds/Disc.h"
#include "kinds/FieldTable.h"
#include "kinds/Medal.h"
#include "kinds/Movie.h"
#include "kinds/Poster.h"
#include "kinds/Stamp.h"
#include "model/HtmlTemplate.h"
#include "tests/kinds/TestKind.h"

#include <gtest/gtest.h>
#include <wx/wxcrt.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace vr;
using namespace vrtest;

namespace {

// The field tables are held by reference, so KindFields() has to return an object that outlives
// the case. make gives a new item at each call, which lets a test write one item and read into
// another.
struct KindCase
{
    const char* name;
    std::function<std::unique_ptr<CCollectible>()> make;
    const CKindFields& kind;
};

template <class Kind>
KindCase Case(const char* name)
{
    return {name, [] { return std::make_unique<Kind>(); }, Kind::KindFields()};
}

// Both tests walk this list, so a new kind is checked once it is added here.
std::vector<KindCase> AllKinds()
{
    return {Case<CCoin>("coin"),   Case<CBanknote>("banknote"), Case<CStamp>("stamp"),
            Case<CDisc>("disc"),   Case<CMovie>("movie"),       Case<CMedal>("medal"),
            Case<CBook>("book"),   Case<CPoster>("poster"),     Case<TestKind>("test kind")};
}

// The base's table and the kind's, as the item document reads them.
std::vector<CFieldTable> TablesOf(const CKindFields& kind)
{
    // The base's table goes first, followed by the kind's levels. The levels do not hold the
    // base's fields, so a test that loops over them alone skips those.
    std::vector<CFieldTable> tables = {CCollectible::Fields()};
    tables.insert(tables.end(), kind.levels.begin(), kind.levels.end());
    return tables;
}

// A text every field of the value's type takes as a value other than its default.
wxString SampleText(const CCellValue& value, size_t n)
{
    // n keeps the samples apart, so that a value landing in the wrong field shows. The offsets
    // keep numbers from being 0, the fractions .25 and .75 are exact in binary, and n % 28 + 1
    // gives a day that March has: n = 30 gives 03.03.2011.
    struct Sample
    {
        size_t n;
        wxString operator()(const wxString&) const { return wxString::Format(wxS("text %zu"), n); }
        wxString operator()(float) const { return wxString::Format(wxS("%zu.25"), n + 1); }
        wxString operator()(double) const { return wxString::Format(wxS("%zu.75"), n + 1); }
        wxString operator()(int32_t) const { return wxString::Format(wxS("%zu"), n + 1); }
        wxString operator()(uint32_t) const { return wxString::Format(wxS("%zu"), n + 2); }
        wxString operator()(bool) const { return wxS("No"); }
        wxString operator()(const CItemDate&) const { return wxString::Format(wxS("%02zu.03.2011"), n % 28 + 1); }
        wxString operator()(const CRichTextValue&) const { return wxString::Format(wxS("text %zu"), n); }
    };
    return std::visit(Sample{n}, value);
}

// The value as a text to compare.
wxString ValueText(const CCellValue& value)
{
    // Floating values are compared to four decimals. A rich text gives an empty string, so its
    // content takes no part in the comparison.
    struct Text
    {
        wxString operator()(const wxString& text) const { return text; }
        wxString operator()(float v) const { return wxString::FromCDouble(v, 4); }
        wxString operator()(double v) const { return wxString::FromCDouble(v, 4); }
        wxString operator()(int32_t v) const { return wxString::Format(wxS("%d"), v); }
        wxString operator()(uint32_t v) const { return wxString::Format(wxS("%u"), v); }
        wxString operator()(bool v) const { return v ? wxS("yes") : wxS("no"); }
        wxString operator()(const CItemDate& date) const { return date.FormatNumeric(); }
        wxString operator()(const CRichTextValue&) const { return wxString(); }
    };
    return std::visit(Text{}, value);
}

// An edited value other than the default, of the same type; a text that holds a number (a
// year kept as its text) is given digits.
CEditValue SampleEdit(const CEditValue& value, size_t n, bool number)
{
    // The result must hold the same alternative as the value passed in, hence the casts. Whole
    // numbers stay small, from 1 to 3 (n = 3 gives 1), and a text that stands for a number becomes
    // a year such as 1901.
    struct Sample
    {
        size_t n;
        bool number;
        CEditValue operator()(const wxString&) const
        {
            return number ? wxString::Format(wxS("%zu"), 1900 + n) : wxString::Format(wxS("edited %zu"), n);
        }
        CEditValue operator()(float) const { return static_cast<float>(n) + 0.25f; }
        CEditValue operator()(double) const { return static_cast<double>(n) + 0.75; }
        CEditValue operator()(int32_t) const { return static_cast<int32_t>(n % 3 + 1); }
        CEditValue operator()(uint32_t) const { return static_cast<uint32_t>(n + 2); }
    };
    return std::visit(Sample{n, number}, value);
}

} // namespace

// The list, the property view, the templates, Find and the editor all read a field through its
// entry: one that is shown without a way to read it, two fields in one column or under one tag,
// or an editor binding whose setter writes another field than its getter reads are the
// omissions a new field can bring.
TEST(FieldTables, EveryShownFieldSaysHowItIsReadAndWritten)
{
    TestKindCollection collection;
    // This item is of the test kind and is offered to the readers of the other kinds, which have
    // to refuse it.
    const std::unique_ptr<CCollectible> unrelated = std::make_unique<TestKind>();
    for (const KindCase& c : AllKinds()) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CCollectible> item = c.make();
        // The sets start empty for each kind: two kinds may share a column or a tag, but the
        // levels of one kind may not.
        std::set<unsigned> columns;
        std::set<std::wstring> tags;
        size_t n = 0;
        for (CFieldTable level : c.kind.levels)
            for (const CFieldDesc& field : level) {
                SCOPED_TRACE(field.element ? wxString(field.element) : wxString(wxS("(no element)")));
                // A field can be shown through a text function, a flag function or its stored
                // value; one of the three is enough.
                const bool readable = field.show.text || field.show.flag || field.value.stored;
                if (field.column || field.caption || field.captionText || field.tag || field.search != FieldSearch::No) {
                    EXPECT_TRUE(readable) << "nothing gives the field's text";
                }
                if (field.column) {
                    EXPECT_TRUE(columns.insert(field.column).second) << "column " << field.column << " twice";
                    EXPECT_NE(field.show.owner, nullptr) << "the list cannot compare the column";
                    EXPECT_TRUE(field.show.number || field.value.stored) << "the column sorts by nothing";
                    wxString text;
                    EXPECT_TRUE(item->GetColumnText(field.column, text));
                }
                if (field.tag) {
                    EXPECT_TRUE(tags.insert(field.tag).second) << "a second field under the tag";
                    // The template is the tag and a bar, so any trace of the tag left after the
                    // replacement means that nothing filled it.
                    CHtmlTemplate view(wxString(field.tag) + wxS("|"), CHtmlTemplate::ModeRaw);
                    item->ReplaceTags(view, true);
                    EXPECT_EQ(view.GetText().Find(field.tag), wxNOT_FOUND) << "the tag stays unfilled";
                }
                if (field.edit.control == FieldControl::None)
                    continue;
                // The functions are tested before they are called, since a missing one could not
                // be called. A failed assertion here ends the whole test, not just this field.
                ASSERT_TRUE(field.edit.read && field.edit.write);
                CEditValue value;
                ASSERT_TRUE(field.edit.read(*item, value));
                EXPECT_EQ(value.index(), field.edit.type);
                // The test kind is left out because the unrelated item is of that very kind. The
                // name is compared as a std::string, as comparing two char pointers would compare
                // addresses.
                if (c.name != std::string("test kind")) {
                    EXPECT_FALSE(field.edit.read(*unrelated, value)) << "another kind's object is read";
                }
                const bool number = field.structureType && wxStrcmp(field.structureType, wxS("number")) == 0;
                // Just the type held in value matters for the sample. Because the sample differs
                // from what the field held, a setter that writes elsewhere leaves the old value to
                // be read back, and the comparison fails.
                const CEditValue sample = SampleEdit(value, ++n, number);
                field.edit.write(*item, sample);
                CEditValue back;
                ASSERT_TRUE(field.edit.read(*item, back));
                EXPECT_TRUE(back == sample) << "what the editor writes is not what it reads back";
            }
    }
}

TEST(FieldTables, ItemDocumentReadsBackEveryFieldItWrites)
{
    TestKindCollection collection;
    for (const KindCase& c : AllKinds()) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CCollectible> written = c.make();
        const std::vector<CFieldTable> tables = TablesOf(c.kind);
        size_t n = 0;
        // All fields are filled before the document is built, with one count running through the
        // tables. Two fields written under the same element would then carry different samples and
        // show up below.
        for (CFieldTable table : tables)
            for (const CFieldDesc& field : table)
                if (field.element && field.value.set)
                    field.value.set(*written, SampleText(field.value.get(*written), ++n));

        CExportOptions options = CCollectible::MakePluginXmlOptions();
        wxString xml;
        ASSERT_TRUE(vr::BuildItemXml(*written, xml, options, false));
        std::unique_ptr<CCollectible> read = c.make();
        ASSERT_TRUE(read->LoadFromXml(xml)) << xml;

        // The new item is compared with the written one, not with the sample texts, so a setter
        // may bring a value into its own form without failing the test.
        for (CFieldTable table : tables)
            for (const CFieldDesc& field : table)
                if (field.element && field.value.set) {
                    EXPECT_EQ(ValueText(field.value.get(*read)), ValueText(field.value.get(*written)))
                        << field.element;
                }
    }
}
