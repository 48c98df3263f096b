#include "base/Base64.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <string>

using namespace vr;

namespace {

std::string Decoded(std::string_view text)
{
    auto bytes = Base64DecodeBytes(text);
    EXPECT_TRUE(bytes.has_value()) << text;
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<failed>");
}

} // namespace

// RFC 4648, section 10.
TEST(Base64, RfcVectors)
{
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},          {"f", "Zg=="},         {"fo", "Zm8="},          {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : vectors) {
        SCOPED_TRACE(plain);
        char buf[16];
        EXPECT_EQ(Base64Encode(plain, std::strlen(plain), buf, sizeof buf), int(std::strlen(encoded)));
        EXPECT_STREQ(buf, encoded);
        EXPECT_EQ(Base64EncodeBytes(plain), encoded);
        EXPECT_EQ(Base64Decode(encoded, nullptr, 0), int(std::strlen(plain)));
        EXPECT_EQ(Decoded(encoded), plain);
    }
}

TEST(Base64, AllByteValuesRoundTrip)
{
    std::string bytes;
    for (int i = 0; i < 256; ++i)
        bytes.push_back(static_cast<char>(255 - i));
    const std::string text = Base64EncodeBytes(bytes);
    EXPECT_EQ(text.substr(0, 8), "//79/Pv6");
    EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos);
    EXPECT_EQ(Decoded(text), bytes);
}

TEST(Base64, EncodeNeedsRoomForTerminator)
{
    char buf[8];
    EXPECT_EQ(Base64Encode("a", 1, buf, 4), -1);
    EXPECT_EQ(Base64Encode("a", 1, buf, 5), 4);
    EXPECT_STREQ(buf, "YQ==");
    EXPECT_EQ(Base64Encode("abc", 3, buf, 3), -1);
    EXPECT_EQ(Base64Encode("", 0, buf, 0), -1);
    EXPECT_EQ(Base64Encode("", 0, buf, 1), 0);
    EXPECT_STREQ(buf, "");
    EXPECT_EQ(Base64Encode("abcd", 4, buf, 8), -1); // 8 characters and the zero
}

// The length said before encoding is the length the encoder gives, up to the most it takes.
TEST(Base64, EncodedLengthIsTheEncodersLength)
{
    const std::string bytes(50, 'x');
    for (size_t n = 0; n <= bytes.size(); ++n) {
        SCOPED_TRACE(n);
        char buf[80];
        EXPECT_EQ(Base64EncodedLength(n), Base64Encode(bytes.data(), n, buf, sizeof buf));
    }
    constexpr size_t kMost = size_t(INT_MAX / 4 * 3 - 3);
    EXPECT_EQ(Base64EncodedLength(kMost), (kMost + 2) / 3 * 4);
    EXPECT_LE(Base64EncodedLength(kMost), INT_MAX);
    EXPECT_EQ(Base64EncodedLength(kMost + 1), -1);
    EXPECT_EQ(Base64EncodedLength(SIZE_MAX), -1);
    char buf[8];
    EXPECT_EQ(Base64Encode(bytes.data(), kMost + 1, buf, sizeof buf), -1);
}

TEST(Base64, DecodeSkipsWhiteSpace)
{
    EXPECT_EQ(Decoded(" Zm9v\r\nYm\tFy "), "foobar");
    EXPECT_EQ(Decoded("Zg= \n="), "f");
    EXPECT_EQ(Decoded("Zg==\r\n"), "f");
    EXPECT_EQ(Decoded("  "), "");
}

TEST(Base64, DecodeFailures)
{
    uint8_t buf[16];
    const char* invalid[] = {
        "Zg=",       // two characters, single "="
        "Zh==",      // unused low bits not zero
        "Zm9=",      // likewise after three characters
        "Z===",      // padding after one character
        "====",      // padding after none
        "Zm9vZ",     // incomplete group without padding
        "Zm9",       // likewise
        "Zg==Zg==",  // data after the padding
        "Zm8=x",
        "Zg=x=",     // something between the two "="
        "Zm9v*",     // outside the alphabet
        "Zm9v-_",    // URL-safe alphabet is not this one
        "Zg===",     // a third "="
    };
    for (const char* text : invalid) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Base64Decode(text, buf, sizeof buf), -1);
        EXPECT_FALSE(Base64DecodeBytes(text).has_value());
    }
    // Counting alone does not look at the unused bits.
    EXPECT_EQ(Base64Decode("Zh==", nullptr, 0), 1);
    // The target must hold every byte.
    EXPECT_EQ(Base64Decode("Zm9vYmFy", buf, 5), -1);
    EXPECT_EQ(Base64Decode("Zm9vYmFy", buf, 6), 6);
    EXPECT_EQ(Base64Decode(std::string_view("Zm\0v", 4), buf, sizeof buf), -1);
}
