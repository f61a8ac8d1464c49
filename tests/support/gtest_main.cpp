// The main of the GoogleTest programs: a test that skips fails, unless ctest gives the reason it
// may in KERFWISE_SKIP_ALLOWED (tests/allowed_skips.cmake lists those tests).
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// GoogleTest reports a skip holding a lock that a failure added here would wait for, and ctest
// counts a program that says "[  SKIPPED ]" as skipped whatever its exit status: the program
// ends at the skip, before it says so, and fails.
class SkipsFail : public testing::EmptyTestEventListener {
    void OnTestPartResult(const testing::TestPartResult& result) override {
        if (!result.skipped()) return;
        std::printf("FAILED: the test skipped; a test may skip only when "
                    "tests/allowed_skips.cmake lists it, with the reason\n");
        std::fflush(nullptr);
        std::_Exit(EXIT_FAILURE);
    }
};

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    const char* allowed = std::getenv("KERFWISE_SKIP_ALLOWED");
    if (!allowed || !*allowed) testing::UnitTest::GetInstance()->listeners().Append(new SkipsFail);
    return RUN_ALL_TESTS();
}
