/*
 * Drives the blend node by hand in place of a running sequence. The first ExecuteTask starts the
 * blend, the world steps move it on, and later ExecuteTask calls read its progress into the node's
 * status. The scene therefore needs a sequencer and a blend service before the node runs, and the
 * tests compare both the status and the colour on the renderer.
 */
#include "game/mechanisms/materials/material_blend_action.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "game/flow/boot/game_start.h"
#include "game/logic/register_logic_types.h"
#include "game/logic/sequencer_service.h"
#include "game/mechanisms/materials/material_blend_service.h"
#include "game/mechanisms/materials/register_materials_types.h"
#include "testkit/game/blend_scene.h"

namespace {

using blendtest::ExpectColourNear;
using blendtest::Mix;
using blendtest::Shown;
using engine::Color;
using Status = GameLogic::TaskNode::Status;

// Four of these frames fill the node's default blend of one second, so the checks fall on quarters
// of the mix.
constexpr float kFrame = 0.25f;
const Color kWall{0.2f, 0.4f, 0.6f, 1.0f};
const Color kMoss{0.1f, 0.8f, 0.3f, 1.0f};

struct NodeScene {
    testkit::TestWorld world{kFrame};
    engine::Material* wallMaterial = blendtest::MakeMaterial("Wall", kWall);
    engine::Material* moss = blendtest::MakeMaterial("Moss", kMoss);
    engine::GameObject* wall = nullptr;
    MaterialBlendAction* node = nullptr;

    // Types are registered before anything is spawned, and both services are there before the
    // node. The closing step lets all of them start before a test executes the node.
    NodeScene() {
        RegisterLogicTypes();
        RegisterMaterialsTypes();
        world.Spawn<GameLogic::SequencerService>("Sequencer");
        world.Spawn<MaterialBlendService>("Blends");
        wall = blendtest::SpawnRenderer(world, "Wall", wallMaterial)->gameObject();
        node = world.Spawn<MaterialBlendAction>("Turn the wall");
        node->targetObject = wall;
        node->endMaterial = moss;
        world.Step();
    }

    /// What the sequencer does with a running node each frame.
    void Frame() {
        // The world steps first, so the node's poll sees how far the blend got in this same frame.
        world.Step();
        node->ExecuteTask();
    }
};

// Holds the static flag for one scope and clears it on the way out, even when an assertion leaves
// the test early.
struct FastForward {
    FastForward() { GameStart::FASTFORWARD = true; }
    ~FastForward() { GameStart::FASTFORWARD = false; }
};

}  // namespace

// The label is made from the current target on each call, so clearing the target changes it at
// once.
TEST(MaterialBlendAction, ItsLabelNamesItsTarget) {
    NodeScene s;
    EXPECT_EQ(s.node->info(), "Material Blend > Wall");
    s.node->targetObject = nullptr;
    EXPECT_EQ(s.node->info(), "Material Blend > <unknown>");
}

TEST(MaterialBlendAction, RunsOnTheSequencerUntilItsBlendHasFinished) {
    NodeScene s;
    EXPECT_EQ(s.node->ExecuteTask(), Status::Running);
    EXPECT_EQ(s.node->startedTime, engine::Time::time());
    // The routine lives on the sequencer: the node's own object may go away meanwhile.
    s.node->gameObject()->SetActive(false);
    engine::Renderer* renderer = s.wall->GetComponent<engine::Renderer>();
    // At 0.25 the red channel, for example, is 0.2 + (0.1 - 0.2) x 0.25 = 0.175.
    for (const float t : {0.25f, 0.5f, 0.75f}) {
        s.Frame();
        ExpectColourNear(Shown(*renderer), Mix(kWall, kMoss, t));
        EXPECT_EQ(s.node->status, Status::Running);
    }
    s.Frame();
    s.Frame();  // the last frame's clock may stop a hair short of the end
    EXPECT_EQ(s.node->status, Status::Finish);
    ExpectColourNear(Shown(*renderer), kMoss);
}

TEST(MaterialBlendAction, UnderFastForwardItFinishesWithinItsStart) {
    NodeScene s;
    // Declared after the scene, so the scene is set up without the flag and the flag is cleared
    // before the scene is torn down.
    const FastForward replay;
    // No world step comes between: the call that starts the blend also runs it to its end and
    // reports it.
    EXPECT_EQ(s.node->ExecuteTask(), Status::Finish);
    ExpectColourNear(Shown(*s.wall->GetComponent<engine::Renderer>()), kMoss);
    // A count of 0 shows that a blend finished within its start does not stay listed as running.
    EXPECT_EQ(MaterialBlendService::Instance()->runningCount(), 0);
}

TEST(MaterialBlendAction, InTheHierarchyItBlendsEveryActiveRendererAndWatchesTheLastOne) {
    {
        NodeScene s;
        engine::MeshRenderer* first = blendtest::SpawnRenderer(s.world, "First", s.wallMaterial, s.wall);
        engine::MeshRenderer* second = blendtest::SpawnRenderer(s.world, "Second", s.wallMaterial, s.wall);
        engine::MeshRenderer* hidden = blendtest::SpawnRenderer(s.world, "Hidden", s.wallMaterial, s.wall);
        hidden->gameObject()->SetActive(false);
        s.node->findAllRenderersInTargetHierarchy = true;
        s.node->duration = 0.5f;
        s.node->ExecuteTask();
        // Indices count from 0, so three blends end at 2, and the node keeps only that last one to
        // poll.
        EXPECT_EQ(s.node->blendOpIndex, 2);  // the wall, then its two active children
        // One frame of 0.25 is half of the 0.5 second duration set above.
        s.Frame();
        for (engine::Renderer* renderer :
             {static_cast<engine::Renderer*>(first), static_cast<engine::Renderer*>(second)})
            ExpectColourNear(Shown(*renderer), Mix(kWall, kMoss, 0.5f));
        // The inactive child still holds the very material it was spawned with.
        EXPECT_EQ(hidden->sharedMaterial(), s.wallMaterial);
    }
    // Nothing to blend under the target: the index it had (at first -1) reads as finished at once.
    NodeScene bare;
    engine::GameObject* empty = bare.world.Create("Empty");
    bare.node->targetObject = empty;
    bare.node->findAllRenderersInTargetHierarchy = true;
    EXPECT_EQ(bare.node->ExecuteTask(), Status::Finish);
    EXPECT_EQ(bare.node->blendOpIndex, -1);
}

TEST(MaterialBlendAction, WithNothingToBlendItEndsInError) {
    {
        NodeScene s;
        s.world.log().ExpectError("Material Blend > <unknown> has no target object ; the node ends in error");
        s.node->targetObject = nullptr;
        EXPECT_EQ(s.node->ExecuteTask(), Status::Error);
        s.node->Finish();
        EXPECT_EQ(s.node->status, Status::Error);  // Finish keeps an error
    }
    // Without the hierarchy search, a target that has no renderer is an error, whereas the search
    // finding nothing counts as finished.
    NodeScene noRenderer;
    noRenderer.world.log().ExpectError("finds no renderer on Empty");
    noRenderer.node->targetObject = noRenderer.world.Create("Empty");
    EXPECT_EQ(noRenderer.node->ExecuteTask(), Status::Error);
    // An error also reads as finished, so checking hasFinished alone does not tell success from
    // failure.
    EXPECT_TRUE(noRenderer.node->hasFinished());
}
