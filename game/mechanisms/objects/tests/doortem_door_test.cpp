// The totem door: portal sounds, the cliff edge where the character turns back through the connected
// door, its replay form, and the cases where nobody can be turned back.

#include "game/mechanisms/objects/doortem_door.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/world/nav/nav_edge.h"
#include "game/world/nav/nav_face.h"
#include "testkit/game/door_scene.h"

using namespace doortest;
using Kind = ScriptedWalker::Kind;

namespace {

/// A character that is no walker: it only stands where it is teleported.
class Bystander : public AICharacter {
  public:
    int teleports = 0;
    // Ignores the edge and the transform and names the destination at both ends of the step, so
    // the locomotion's current face becomes the destination. The last test of this class reads
    // that face to see where the character stayed.
    void TeleportToNavEdge(NavFace* destination, NavEdge*, engine::Transform*) override {
        ++teleports;
        baseCharLocomotion->currentStep()->SetStep(destination, nullptr, destination, nullptr, 0.0f, 0.5f);
    }
};

/// A totem door at a cliff (its face links to nothing) connected to a door whose face leads out:
///
///   z = 10: totemFace (0)
///   z = 0:  out (-1)  backFace (0)
struct Cliff : DoorScene {
    static constexpr float kCliffClip = 0.1f;  // six frames

    DoortemDoor* totem = nullptr;
    Door* back = nullptr;
    ScriptedWalker* walker = nullptr;
    ScriptedWalker* crowd = nullptr;
    NavFace* totemFace = nullptr;
    NavFace* backFace = nullptr;
    NavFace* out = nullptr;

    // Passing false leaves connectedDoor unset, which gives the cliff edge nowhere to send the
    // walker back to.
    explicit Cliff(bool connected = true) {
        totem = MakeDoor<DoortemDoor>("Totem Door", {.position = {0, 0, 10}});
        back = MakeDoor("Back Door");
        totem->cliffEdgeClip = Clip("Teeter", kCliffClip);
        walker = MakeAnimatedWalker("Walker");
        crowd = MakeWalker("Crowd");
        // This face lies ten units from the other two, so it stays unlinked, while backFace and
        // out are one unit apart and can be joined. Moving a face changes which door is the cliff.
        totemFace = Flat({0, 0, 10});
        backFace = Flat({0, 0, 0});
        out = Flat({-1, 0, 0});
        totem->SetNavFace(totemFace);
        back->SetNavFace(backFace);
        if (connected) totem->connectedDoor = back;
        // Linking comes last, once the faces exist and both doors have been given theirs.
        world.Step();
        Relink();
    }
};

}  // namespace

TEST(DoortemDoor, EnteringAndLeavingPostThePortalSoundsExceptUnderTheReplayFlag) {
    for (const bool replay : {false, true}) {
        SCOPED_TRACE(replay ? "replay" : "playing");
        DoorScene scene;
        auto* a = scene.MakeDoor<DoortemDoor>("A");
        auto* b = scene.MakeDoor<DoortemDoor>("B", {.position = {0, 0, 5}});
        ScriptedWalker* walker = scene.MakeWalker("Walker");
        NavFace* aFace = scene.Flat({0, 0, 0});
        // Each door's face gets a neighbour one unit away, so both have a way out. Without the one
        // beside bFace, B would be a cliff edge and would turn the walker back.
        scene.Flat({1, 0, 0});
        NavFace* bFace = scene.Flat({0, 0, 5});
        scene.Flat({-1, 0, 5});
        a->SetNavFace(aFace);
        b->SetNavFace(bFace);
        // The link runs one way, from A to B, which is enough for a walker entering at A.
        a->connectedDoor = b;
        scene.world.Step();
        scene.Relink();

        if (replay) {
            FastForward flag;
            // The replay pass drives the exit half by calling B directly, with no step of the
            // world, so an empty list here is about the exit sound.
            b->TeleportHereAndExit(walker);
            EXPECT_TRUE(DoorScene::Posts().empty());
            continue;
        }
        // Standing on A's face is what starts the passage; no door method is called in this pass.
        // The exact list below also fixes the order, enter at A before exit at B.
        walker->StandOn(aFace);
        scene.world.Step(3);
        EXPECT_EQ(DoorScene::Posts(),
                  (std::vector<std::string>{"dootem_portal_enter@A", "dootem_portal_exit@B"}));
        EXPECT_EQ(walker->Of(Kind::NavigateTo).size(), 1u);
    }
}

TEST(DoortemDoor, AtACliffEdgeTheWalkerTurnsPlaysItsClipAndGoesBackOnceTheWayIsFree) {
    Cliff s;
    // With this face occupied, the walker can be handed back but cannot walk off yet, which
    // separates the return teleport from the exit that follows it.
    s.crowd->StandOn(s.out);  // the back door's exit face is taken
    s.totem->TeleportHereAndExit(s.walker);
    // The arrival teleport is issued inside the call itself, before the world steps.
    ASSERT_EQ(s.walker->commands.size(), 1u);
    EXPECT_EQ(s.walker->commands[0].kind, Kind::TeleportToNavEdge);
    EXPECT_EQ(s.walker->commands[0].face, s.totemFace);
    EXPECT_EQ(s.walker->commands[0].edge, s.totem->doorBackEdge());
    // Turned to the door for one frame.
    EXPECT_TRUE(s.walker->faceDirectionEnabled());
    EXPECT_EQ(s.walker->faceTransform(), s.totem->transform());
    s.world.Step();
    EXPECT_FALSE(s.walker->faceDirectionEnabled());

    // The clip plays (its 0.1 s after the controller's 0.1 s blend), then back at the connected door's
    // back edge.
    engine::Animator* animator =
        static_cast<SubtractedCharacterLocomotion*>(s.walker->baseCharLocomotion.Get())
            ->characterAnimator.Get();
    int frames = 0;
    bool played = false;
    // The second command marks the return. The limit of 60 frames makes a return that does not
    // come fail the checks below instead of hanging the test.
    while (s.walker->commands.size() == 1u && frames < 60) {
        s.world.Step();
        ++frames;
        // Sampled after each step and latched, because the state has to be caught while it is
        // current, not after the loop.
        played = played || animator->GetCurrentAnimatorStateInfo(0).IsName("Custom");
    }
    EXPECT_TRUE(played);
    EXPECT_GE(frames, 7);  // the turn, then at least the clip's six frames
    ASSERT_EQ(s.walker->commands.size(), 2u);
    EXPECT_EQ(s.walker->commands[1].kind, Kind::TeleportToNavEdge);
    EXPECT_EQ(s.walker->commands[1].face, s.backFace);
    EXPECT_EQ(s.walker->commands[1].edge, s.back->doorBackEdge());
    // The totem door stays closed to others while the back door's exit is still waiting for a free
    // face.
    EXPECT_FALSE(s.totem->isAcceptingCharacters);

    // Three more steps with the face still taken show that the exit waits for the crowd and not
    // merely for time to pass.
    s.world.Step(3);
    EXPECT_TRUE(s.walker->Of(Kind::NavigateTo).empty());
    // Clearing the face is the one change, and a single step then both sends the walker out and
    // reopens the totem door.
    s.crowd->StandOn(nullptr);
    s.world.Step();
    ASSERT_EQ(s.walker->Of(Kind::NavigateTo).size(), 1u);
    EXPECT_EQ(s.walker->Of(Kind::NavigateTo)[0].face, s.out);
    EXPECT_TRUE(s.totem->isAcceptingCharacters);
}

TEST(DoortemDoor, UnderTheReplayFlagTheCliffEdgeHandsTheCharacterBackAtOnce) {
    Cliff s;
    {
        // The block holds the flag for this one call and no step follows, so everything checked
        // below happened inside the call: no turn, no clip, no wait.
        FastForward replay;
        s.totem->TeleportHereAndExit(s.walker);
    }
    const std::vector<ScriptedWalker::Command> teleports = s.walker->Of(Kind::TeleportToNavEdge);
    ASSERT_EQ(teleports.size(), 2u);
    EXPECT_EQ(teleports[1].face, s.backFace);
    EXPECT_TRUE(s.walker->Of(Kind::NavigateTo).empty());
    EXPECT_FALSE(s.walker->faceDirectionEnabled());
    EXPECT_TRUE(s.totem->isAcceptingCharacters);
    EXPECT_TRUE(s.back->isAcceptingCharacters);  // its exit finished in its first step
}

TEST(DoortemDoor, WithAnExitItOnlyTeleportsAndWithoutABackEdgeItNeverTurnsBack) {
    DoorScene scene;
    auto* totem = scene.MakeDoor<DoortemDoor>("Totem Door");
    ScriptedWalker* walker = scene.MakeWalker("Walker");
    // A face built by default has no edges, so the door gets neither an exit nor a back edge. It
    // goes into the scene's list, which owns it for as long as the door points at it.
    NavFace* edgeless = scene.faces.emplace_back(std::make_unique<NavFace>()).get();
    totem->SetNavFace(edgeless);
    scene.world.Step();
    EXPECT_FALSE(totem->hasValidExit());
    totem->TeleportHereAndExit(walker);
    scene.world.Step(3);
    ASSERT_EQ(walker->commands.size(), 1u);
    // With no back edge to arrive at, the plain face teleport is used instead of the edge form. It
    // is also the sole command, so no return followed, and the door goes on waiting.
    EXPECT_EQ(walker->commands[0].kind, Kind::TeleportToNav);
    EXPECT_FALSE(walker->faceDirectionEnabled());
    EXPECT_FALSE(totem->isAcceptingCharacters);
}

TEST(DoortemDoor, ANonWalkerAtTheCliffEdgeIsOneErrorAndStays) {
    Cliff s;
    engine::GameObject* object = s.world.Create("Statue");
    auto* locomotion = object->AddComponent<BaseCharacterLocomotion>();
    auto* statue = object->AddComponent<Bystander>();
    statue->baseCharLocomotion = locomotion;
    s.world.log().ExpectError("Teleported character is not a walker type! Cannot deal with this scenario");
    s.totem->TeleportHereAndExit(statue);
    // Twelve steps are twice the length of the clip, time enough for a repeated error or a late
    // second teleport to show in the counts below.
    s.world.Step(12);
    EXPECT_EQ(s.world.log().Count(engine::LogLevel::Error, "Teleported character is not a walker type!"), 1);
    EXPECT_EQ(statue->teleports, 1);
    EXPECT_EQ(locomotion->currentFace(), s.totemFace);
}

TEST(DoortemDoor, WithoutAConnectedDoorTheCliffEdgeIsOneErrorAndNoTeleport) {
    for (const bool replay : {false, true}) {
        SCOPED_TRACE(replay ? "replay" : "cliff-edge routine");
        Cliff s(/*connected=*/false);
        s.world.log().ExpectError("No connected door to go back through");
        {
            // The same call runs in both modes, with the flag on or off according to the loop. The
            // inner block ends it before the world steps.
            FastForward flag(replay);
            s.totem->TeleportHereAndExit(s.walker);
        }
        s.world.Step(12);
        EXPECT_EQ(s.world.log().Count(engine::LogLevel::Error, "No connected door"), 1);
        // The one command is the arrival, which still takes place; it is the return that is
        // dropped, so the walker stays on the totem's face.
        EXPECT_EQ(s.walker->commands.size(), 1u);
        EXPECT_EQ(s.walker->baseCharLocomotion->currentFace(), s.totemFace);
    }
}

TEST(DoortemDoor, TheCliffEdgeRoutineStopsWithItsDoor) {
    Cliff s;
    s.totem->TeleportHereAndExit(s.walker);
    // The first step ends the turn and the second is inside the clip, so the door is destroyed
    // with the return still pending.
    s.world.Step(2);  // playing the clip now
    engine::Object::Destroy(s.totem->gameObject());
    // At six frames to 0.1 s, twelve steps cover the blend and the clip together, so a routine
    // that outlived its door would have issued a second command.
    s.world.Step(12);
    EXPECT_EQ(s.walker->commands.size(), 1u);
}
