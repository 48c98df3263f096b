// The window tests' own kit: how the copy that serves the cases treats a case that failed.
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// What a case of the served-copy check leaves behind.
bool g_leftBehind = false;

// The served-copy check (tests/CMakeLists.txt) runs this case and the next through case_runner,
// one after the other: this one fails after leaving something behind, and the copy that ran it
// must not run the next. It exists only where the check's variable is set, so no other run lists
// or runs it.
class FailsLeavingSomethingBehind : public ::testing::Test
{
public:
    void TestBody() override
    {
        g_leftBehind = true;
        FAIL() << "fails on purpose, after leaving something behind";
    }
};

[[maybe_unused]] const bool g_checkCaseRegistered = [] {
    if (!std::getenv("VR_SERVED_COPY_CHECK"))
        return false;
    ::testing::RegisterTest("ServedCopy", "FailsLeavingSomethingBehind", nullptr, nullptr, __FILE__, __LINE__,
                            []() -> ::testing::Test* { return new FailsLeavingSomethingBehind; });
    return true;
}();

} // namespace

TEST(ServedCopy, FindsNothingAnEarlierCaseLeftBehind)
{
    EXPECT_FALSE(g_leftBehind) << "the copy that ran a failed case ran this one too";
}
