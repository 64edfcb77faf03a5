// The task node's status machine, its start report to the save service, and finding nodes by id.

#include "game/logic/task_node.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/time.h"
#include "game/flow/boot/game_start.h"
#include "testkit/game/logic_scene.h"

using logictest::ProbeNode;
using Status = GameLogic::TaskNode::Status;

// Walks one node through each status by setting the fields directly, so every rule is checked on
// its own. Finish() must leave an Error in place, and ExecuteTask() hands that Error back without
// calling the start.
TEST(TaskNode, StatusMachineSteps) {
    logictest::LogicScene s;
    ProbeNode* instant = s.Probe("Instant");
    instant->BeginExecute();
    EXPECT_EQ(instant->status, Status::Finish);  // finished inside its own start

    ProbeNode* failed = s.Probe("Failed");
    failed->status = Status::Error;
    failed->Finish();
    EXPECT_EQ(failed->status, Status::Error);
    EXPECT_EQ(failed->ExecuteTask(), Status::Error);  // a finished node is not stepped again
    EXPECT_EQ(failed->begins, 0);

    ProbeNode* stopped = s.Probe("Stopped", -1);
    stopped->status = Status::Stop;
    // At least five seconds would show here if elapsedTime() subtracted this start time whatever
    // the status. The zero proves that a stopped node reports no elapsed time.
    stopped->startedTime = -5.0f;
    EXPECT_EQ(stopped->elapsedTime(), 0.0f);
    // Moves the clock off zero, so that the start time checked below can only come from the new
    // start.
    s.world.Step(3);
    EXPECT_EQ(stopped->ExecuteTask(), Status::Running);  // a stopped node runs again
    EXPECT_EQ(stopped->begins, 1);
    EXPECT_EQ(stopped->startedTime, engine::Time::time());
    s.world.Step(2);
    // Two frames of 1/60 s give about 0.0333 s. The tolerance absorbs the rounding of summed
    // floats.
    EXPECT_NEAR(stopped->elapsedTime(), 2.0f / 60.0f, 1e-5f);
    stopped->Finish();
    EXPECT_EQ(stopped->elapsedTime(), 0.0f);
}

TEST(TaskNode, BeginExecutePublishesBeforeTheStartExceptUnderFastForward) {
    logictest::LogicScene s;
    ProbeNode* node = s.Probe("Lever");
    std::size_t publishedAtStart = 0;
    // The save service has the node already when its start runs.
    struct Seen : ProbeNode {
        // A local struct cannot capture the test's variables, so both pointers must be filled in
        // before BeginExecute().
        GameLogic::SaveService* save = nullptr;
        std::size_t* count = nullptr;
        void OnExecute() override {
            *count = save->publications().size();
            Finish();
        }
    };
    auto* seen = s.Add<Seen>("Seen");
    seen->save = s.save;
    seen->count = &publishedAtStart;
    seen->BeginExecute();
    EXPECT_EQ(publishedAtStart, 1u);
    ASSERT_EQ(s.save->publications().size(), 1u);
    EXPECT_EQ(s.save->publications()[0].id, "node-Seen");
    EXPECT_TRUE(s.save->publications()[0].node);

    // The flag is static and outlives the scene, so it is put back right after the one call that
    // needs it.
    GameStart::FASTFORWARD = true;
    node->BeginExecute();
    GameStart::FASTFORWARD = false;
    EXPECT_EQ(node->status, Status::Finish);  // the fast-forward form
    EXPECT_EQ(s.save->publications().size(), 1u);
}

TEST(TaskNode, WithoutASaveServiceTheStartSaysSoAndStillRuns) {
    logictest::LogicScene s;
    engine::Object::DestroyImmediate(s.save->gameObject());
    s.world.log().ExpectError("Trying to access SaveService but it is yet to be initialized!");
    s.world.log().ExpectError("You probably need to add SaveService to your scene as a component!");
    ProbeNode* node = s.Probe("Lever");
    node->BeginExecute();
    EXPECT_EQ(node->status, Status::Finish);
}

TEST(TaskNode, FindNodeByIdTakesTheFirstExactId) {
    logictest::LogicScene s;
    ProbeNode* a = s.Probe("A");
    ProbeNode* b = s.Probe("B");
    ProbeNode* c = s.Probe("C");
    // Gives b the id that a already has, so the search must settle a duplicate by list order. The
    // leading null in the list must be skipped.
    b->SetId("node-A");
    const std::vector<GameLogic::TaskNode*> nodes{nullptr, a, b, c};
    EXPECT_EQ(GameLogic::TaskNode::FindNodeById("node-A", nodes), a);
    EXPECT_EQ(GameLogic::TaskNode::FindNodeById("node-C", nodes), c);
    EXPECT_EQ(GameLogic::TaskNode::FindNodeById("node-c", nodes), nullptr);
    EXPECT_EQ(GameLogic::TaskNode::FindNodeById("", nodes), nullptr);
}
