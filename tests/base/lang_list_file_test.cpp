#include "base/LangListFile.h"

#include <gtest/gtest.h>

TEST(LangListFile, UnescapeListText)
{
    struct Case
    {
        const char* value;
        const char* shown;
    };
    const Case cases[] = {
        {"  Loaned\t ", "Loaned"},
        {"* Loaned", "Loaned"},
        {"  *  Loaned ", "Loaned"},      // trimmed first, then "* " and the blank after it
        {"*Loaned", "*Loaned"},
        {"a\\nb\\tc\\rd", "a\nb\tc\rd"},
        {"\\'x\\' \\\"y\\\"", "'x' \"y\""},
        {"back\\\\nx", "back\\\nx"},    // no doubled-backslash escape
        {"x\\q", "x\\q"},
        {"\\n*  y", "*  y"},             // an escaped line break at the start is trimmed away
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vr::UnescapeListText(wxString::FromUTF8(c.value)), wxString::FromUTF8(c.shown))
            << c.value;
}
