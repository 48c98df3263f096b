#include "base/NumberFormat.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

TEST(NumberFormat, FormatFileSize)
{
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
    };
    // the decimal point stays "." whatever the user's locale says
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    for (const auto& c : cases)
        EXPECT_EQ(vr::FormatFileSize(c.bytes), wxString(c.text)) << c.bytes;
    std::setlocale(LC_NUMERIC, previous.c_str());
}
