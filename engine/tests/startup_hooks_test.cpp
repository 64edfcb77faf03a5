/*
 * Tests that startup hooks run stage by stage, once until the engine is reset, that a throwing
 * hook does not stop the one after it, and that a removed hook stays silent. Hooks are added
 * through static functions of StartupHooks, so they are not tied to the scope of the test that
 * adds them. A test therefore takes its own hooks off again, through the guard struct or by
 * calling Remove itself. The hooks write to locals of the test, which the expectations read after
 * a run.
 */
#include "engine/core/startup_hooks.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "testkit/startup.h"
#include "testkit/test_world.h"

namespace engine {
namespace {

/// Takes the test's hooks off again at its end: they capture the test's locals.
struct RemoveHooksAtEnd {
    // Stage and name together identify a hook, so a pair here must match its Add call exactly; a
    // hook left out stays registered and refers to dead locals.
    std::vector<std::pair<StartupStage, std::string>> hooks;
    ~RemoveHooksAtEnd() {
        for (const auto& [stage, name] : hooks) StartupHooks::Remove(stage, name);
    }
};

TEST(StartupHooks, RunEachStageOnceInOrderAndAgainAfterAReset) {
    testkit::TestWorld world;
    std::vector<std::string> ran;
    // Declared after `ran` and so destroyed before it: the hooks are gone before the vector they
    // push to.
    const RemoveHooksAtEnd cleanup{{{StartupStage::BeforeSceneLoad, "install"},
                                    {StartupStage::SubsystemRegistration, "reset a"},
                                    {StartupStage::SubsystemRegistration, "reset b"}}};
    // Registered out of stage order: the stages still run earliest first.
    StartupHooks::Add(StartupStage::BeforeSceneLoad, "install", [&] { ran.push_back("install"); });
    StartupHooks::Add(StartupStage::SubsystemRegistration, "reset a", [&] { ran.push_back("reset a"); });
    StartupHooks::Add(StartupStage::SubsystemRegistration, "reset b", [&] { ran.push_back("reset b"); });
    // A second hook with the same stage and name is refused and the first one stays, so "x" never
    // turns up in `ran`.
    EXPECT_FALSE(
        StartupHooks::Add(StartupStage::SubsystemRegistration, "reset a", [&] { ran.push_back("x"); }));

    StartupHooks::Run(StartupStage::BeforeSceneLoad);  // runs the earlier stage first
    testkit::RunStartupHooks();                        // both have run: nothing
    EXPECT_EQ(ran, (std::vector<std::string>{"reset a", "reset b", "install"}));
    EXPECT_TRUE(StartupHooks::HasRun(StartupStage::BeforeSceneLoad));

    // Reset forgets which stages have run but keeps the hooks: the same three run again below
    // without a new Add.
    Engine::Reset();
    EXPECT_FALSE(StartupHooks::HasRun(StartupStage::SubsystemRegistration));
    ran.clear();
    testkit::RunStartupHooks();
    EXPECT_EQ(ran, (std::vector<std::string>{"reset a", "reset b", "install"}));
}

TEST(StartupHooks, AHookThatThrowsIsLoggedAndTheOthersRun) {
    testkit::TestWorld world;
    world.log().ExpectError("hook 'broken' threw: no service");
    int ran = 0;
    const RemoveHooksAtEnd cleanup{
        {{StartupStage::SubsystemRegistration, "broken"}, {StartupStage::SubsystemRegistration, "after"}}};
    StartupHooks::Add(StartupStage::SubsystemRegistration, "broken",
                      [] { throw std::runtime_error("no service"); });
    StartupHooks::Add(StartupStage::SubsystemRegistration, "after", [&] { ++ran; });
    testkit::RunStartupHooks();
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(world.log().Count(LogLevel::Error, "broken"), 1);
}

TEST(StartupHooks, ARemovedHookNoLongerRuns) {
    testkit::TestWorld world;
    int ran = 0;
    StartupHooks::Add(StartupStage::SubsystemRegistration, "gone", [&] { ++ran; });
    EXPECT_TRUE(StartupHooks::Remove(StartupStage::SubsystemRegistration, "gone"));
    EXPECT_FALSE(StartupHooks::Remove(StartupStage::SubsystemRegistration, "gone"));
    testkit::RunStartupHooks();
    EXPECT_EQ(ran, 0);
}

}  // namespace
}  // namespace engine
