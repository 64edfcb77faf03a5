#include "game/foundation/services/final_update_service.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/foundation/services/game_execution_order.h"
#include "game/mechanisms/mover/mover.h"
#include "game/world/nav/nav_service.h"
#include "testkit/test_world.h"

namespace finalpass {

std::vector<std::string> calls;

class StandInNav : public NavService {
  public:
    // The engine calls this one itself, whereas FinalUpdate is reached through the pass. Recording
    // both shows their order and which of them stops with the pass.
    void LateUpdate() override { calls.push_back("nav late step"); }
    void FinalUpdate() override { calls.push_back("nav"); }
};

class StandInMover : public Mover {
  public:
    int index = 0;
    void FinalUpdate() override { calls.push_back("mover " + std::to_string(index)); }
};

/// A fresh world with the game's orders, the pass made before navigation (so creation order alone
/// would run it first) and `movers` registered movers.
struct PassScene {
    testkit::TestWorld world;
    FinalUpdateService* pass = nullptr;
    std::vector<StandInMover*> movers;

    PassScene(int moverCount, bool withNav) {
        calls.clear();
        ApplyGameExecutionOrder();
        pass = world.Spawn<FinalUpdateService>("FinalPass");
        if (withNav) world.Spawn<StandInNav>("Nav");
        for (int i = 0; i < moverCount; ++i) {
            auto* mover = world.Spawn<StandInMover>("Mover" + std::to_string(i));
            mover->index = i;
            // Movers do not register themselves here; the loop fixes the registration order as 0,
            // 1, 2 and so on.
            pass->RegisterMover(mover);
            movers.push_back(mover);
        }
    }
};

// One frame's lines: with navigation and movers {0, 1} it gives "nav late step", "nav", "mover 0",
// "mover 1".
std::vector<std::string> Expected(bool nav, std::vector<int> movers) {
    std::vector<std::string> out;
    if (nav) out.insert(out.end(), {"nav late step", "nav"});
    for (int i : movers) out.push_back("mover " + std::to_string(i));
    return out;
}

}  // namespace finalpass

using namespace finalpass;

TEST(FinalUpdateService, UpdatesEveryMoverInRegistrationOrderAfterNavigation) {
    PassScene scene(31, true);
    std::vector<int> all;
    for (int i = 0; i < 31; ++i) all.push_back(i);

    scene.world.Step();
    EXPECT_EQ(calls, Expected(true, all));
}

TEST(FinalUpdateService, InactivePassRunsNeitherStepUntilReEnabled) {
    PassScene scene(2, true);
    scene.pass->DisableFinalUpdateService();
    scene.world.Step(2);
    // Two frames leave two late-step lines: the inactive pass holds back navigation's final step
    // and the movers, but not the engine's own late update.
    EXPECT_EQ(calls, std::vector<std::string>(2, "nav late step"));

    calls.clear();
    scene.pass->EnableFinalUpdateService();
    scene.world.Step();
    EXPECT_EQ(calls, Expected(true, {0, 1}));
}

TEST(FinalUpdateService, SkipsMissingNavigationAndDestroyedMovers) {
    PassScene scene(3, false);
    engine::Object::Destroy(scene.movers[1]);
    scene.world.Step();  // the destruction is carried out at the end of this frame

    // The first frame's calls are dropped because the mover was still there when it began.
    calls.clear();
    scene.world.Step();
    EXPECT_EQ(calls, Expected(false, {0, 2}));
    // The dead entry is removed from the list as well as skipped, so three registrations become
    // two.
    EXPECT_EQ(scene.pass->registeredMovers.size(), 2u);
}

TEST(FinalUpdateService, AMoverRegisteredTwiceIsUpdatedTwice) {
    PassScene scene(1, true);
    // Registration does not look for duplicates; a caller that registers twice gets two updates in
    // each frame.
    scene.pass->RegisterMover(scene.movers[0]);
    scene.world.Step();
    EXPECT_EQ(calls, Expected(true, {0, 0}));
}
