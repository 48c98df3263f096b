/*
 * Checks that functions of a shared library can be looked up by name at run time, with zlib as the
 * example. One test asks for raw pointers and expects success only if the library and all the
 * names are found, the other calls zlib through a typed table.
 */
#include "base/SharedLibrary.h"

#include <gtest/gtest.h>

#include <zlib.h> // declarations only: the calls are looked up at run time


using namespace vr;

namespace {

#define ZLIB_CALLS(X) X(zlibVersion) X(crc32)
struct ZlibCalls {
    VR_LIBRARY_CALLS(ZLIB_CALLS)
};

TEST(SharedLibraryTest, AMissingLibraryOrNameBindsNothing)
{
    struct Case {
        const char* soname;
        std::initializer_list<const char*> names;
        bool bound;
    };
    const Case cases[] = {
        {"libz.so.1", {"zlibVersion", "crc32"}, true},
        {"libz.so.1", {"zlibVersion", "no_such_call_here"}, false},
        {"libno-such-library.so.7", {"zlibVersion"}, false},
    };
    for (const Case& c : cases) {
        void* found[2] = {};
        EXPECT_EQ(OpenLibraryCalls(c.soname, std::data(c.names), c.names.size(), found), c.bound) << c.soname;
        if (c.bound) {
            EXPECT_TRUE(found[0] && found[1]);
        }
    }
}

TEST(SharedLibraryTest, TheBoundTableCallsTheLibrary)
{
    const ZlibCalls* zlib = BindLibraryCalls<ZlibCalls>("libz.so.1");
    ASSERT_NE(zlib, nullptr);
    EXPECT_STREQ(zlib->zlibVersion(), ZLIB_VERSION);
    const char text[] = "123456789";
    // 0xCBF43926 is the well-known CRC-32 check value of these nine digits, and the length 9
    // leaves out the terminating NUL.
    EXPECT_EQ(zlib->crc32(0, reinterpret_cast<const Bytef*>(text), 9), 0xCBF43926u);
    // bound once per run: the same table again
    EXPECT_EQ(BindLibraryCalls<ZlibCalls>("libz.so.1"), zlib);
}

} // namespace
