// VARROW_ASSERT: a broken invariant reaches the installed handler with its condition and place; the
// default handler stops the program.

#include "engine/core/assert.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Failure {
    std::string condition;
    std::string message;
    int line = 0;
    int count = 0;
};
// Record takes no context argument, so what it captures has to sit at namespace scope, where the
// test can read it.
Failure failure;

void Record(const char* condition, const char* message, const char* file, int line) {
    failure.condition = condition;
    failure.message = message;
    failure.line = line;
    ++failure.count;
}

}  // namespace

TEST(Assert, AFailedInvariantReachesTheInstalledHandlerAndAHeldOneDoesNot) {
#ifdef NDEBUG
    GTEST_SKIP() << "assertions are compiled away in this build";
#endif
    const engine::AssertHandler previous = engine::SetAssertHandler(&Record);
    const int slot = 7;
    VARROW_ASSERT(slot < 8, "held");
    EXPECT_EQ(failure.count, 0);
    // The failing assertion has to stay on the very next line; anything inserted between the two
    // breaks the line check below.
    const int line = __LINE__ + 1;
    VARROW_ASSERT(slot < 4, "slot outside the table");
    EXPECT_EQ(failure.count, 1);
    EXPECT_EQ(failure.condition, "slot < 4");
    EXPECT_EQ(failure.message, "slot outside the table");
    EXPECT_EQ(failure.line, line);
    // Restoring also yields the handler being replaced, which shows that Record was still
    // installed after the failure.
    EXPECT_EQ(engine::SetAssertHandler(previous), &Record);
}

TEST(AssertDeathTest, TheDefaultHandlerStopsTheProgramNamingTheCondition) {
#ifdef NDEBUG
    GTEST_SKIP() << "assertions are compiled away in this build";
#endif
    // Null selects the default handler. The expected text is a regular expression, so its plus
    // sign and parentheses are escaped.
    engine::SetAssertHandler(nullptr);
    EXPECT_DEATH(VARROW_ASSERT(1 + 1 == 3, "arithmetic"), "Assertion failed: 1 \\+ 1 == 3 \\(arithmetic\\)");
}
