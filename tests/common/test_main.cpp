// Shared main of the headless test programs: wx initialised, logs to stderr, asserts fail tests.
#include "tests/common/RunnerEnvironment.h"

#include <gtest/gtest.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstdio>

namespace {

void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg)
{
    ADD_FAILURE_AT(file.utf8_str().data(), line)
        << "wx assertion in " << func.utf8_str().data() << ": " << cond.utf8_str().data() << " "
        << msg.utf8_str().data();
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // VR_TEST_ENV: the variables tests/CMakeLists.txt gives the headless programs
    if (!GTEST_FLAG_GET(list_tests) && !vrtest::CheckRunnerEnvironment(argv[0], VR_TEST_ENV))
        return 1;
    wxInitializer init;
    if (!init.IsOk()) {
        std::fprintf(stderr, "cannot initialise wxWidgets\n");
        return 1;
    }
    delete wxLog::SetActiveTarget(new wxLogStderr);
    wxSetAssertHandler(FailOnAssert);
    return RUN_ALL_TESTS();
}
