/*
 * Checks the texts shown for a file's size and time. Both tests change a setting of the whole
 * process, the numeric locale or the TZ variable, and put it back at the end, since later tests
 * run in the same process.
 */
#include "base/NumberFormat.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <ctime>
#include <string>

TEST(NumberFormat, FormatFileSize)
{
    // The unit changes just above a power, not at it: 1024 is still in bytes, 1048577 already in
    // MB. 4294967295 / 1048576 is 4095.999..., which rounds to 4096.00.
    const struct { uint64_t bytes; const char* text; } cases[] = {
        {0, "0  Bytes"},
        {3, "3  Bytes"},
        {1024, "1024  Bytes"},
        {1025, "1.00  KB   (1025 bytes)"},
        {1536, "1.50  KB   (1536 bytes)"},
        {1048576, "1024.00  KB   (1048576 bytes)"},
        {1048577, "1.00  MB   (1048577 bytes)"},
        {3670016, "3.50  MB   (3670016 bytes)"},
        {4294967295u, "4096.00  MB   (4294967295 bytes)"},
        {5368709121ull, "5120.00  MB   (5368709121 bytes)"}, // past 32 bits
    };
    // the decimal point stays "." whatever the user's locale says
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    for (const auto& c : cases)
        EXPECT_EQ(vr::FormatFileSize(c.bytes), wxString(c.text)) << c.bytes;
    std::setlocale(LC_NUMERIC, previous.c_str());
}

TEST(NumberFormat, FormatFileTimeShowsTheLocalTime)
{
    // 2026-06-02 12:00:00 UTC
    constexpr int64_t kNoon = 1780401600;
    // the date in the locale's long form (the C locale's here), then the local time
    struct Case
    {
        const char* zone;
        const char* day;
        const char* time;
    };
    // POSIX offsets count westwards: YST11 gives 12 - 11 = 01:00, ZST-13 gives 12 + 13 = 25, so
    // 01:00 on the 3rd.
    const Case cases[] = {
        {"UTC0", "2", ", 12:00:00"},
        {"XST-2", "2", ", 14:00:00"}, // two hours east of UTC
        {"YST11", "2", ", 01:00:00"},
        {"ZST-13", "3", ", 01:00:00"}, // the next day
    };
    const char* previous = std::getenv("TZ");
    // Copied because setenv may invalidate getenv's pointer; later, previous is just tested for
    // null.
    const std::string before = previous ? previous : "";
    for (const Case& c : cases) {
        setenv("TZ", c.zone, 1);
        tzset();
        const wxString text = vr::FormatFileTime(kNoon);
        EXPECT_TRUE(text.EndsWith(c.time)) << c.zone << ": " << text;
        EXPECT_NE(text.Find(wxS("Jun")), wxNOT_FOUND) << text;
        // The spaces keep a 2 in the year or time from passing for the day.
        EXPECT_NE(text.Find(wxString::Format(wxS(" %s "), c.day)), wxNOT_FOUND) << text;
    }
    if (previous)
        setenv("TZ", before.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}
