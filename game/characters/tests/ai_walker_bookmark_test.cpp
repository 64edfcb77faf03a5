// The walker's bookmark mode: a tap plays the bookmark in place of walking, once, and later taps wait
// until it has finished.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/characters/ai_walker_character.h"
#include "game/world/nav/a_star_pathfinder.h"
#include "testkit/game/door_scene.h"

using namespace doortest;
using Status = AIBehaviour::Status;

TEST(AIWalkerCharacter, WithABookmarkSetTheFirstTapPlaysItAndLaterTapsWaitForItsEnd) {
    DoorScene s;
    ScriptedWalker* walker = s.MakeAnimatedWalker("Walker");
    s.world.Spawn<AStarPathfinder>("Path Finder");
    NavFace* start = s.Flat({0, 0, 0});
    NavFace* near = s.Flat({1, 0, 0});
    NavFace* far = s.Flat({2, 0, 0});
    s.world.Step();
    s.Relink();
    BaseCharacterLocomotion* locomotion = walker->baseCharLocomotion.Get();
    ASSERT_EQ(locomotion->currentFace(), start);
    GameLogic::Bookmark* greet = s.MakeBookmark("Greet", /*keepRunning=*/true);

    walker->StartPlaySequencerOnSetDestination(greet);
    walker->NavigateTo(far);
    EXPECT_EQ(s.Plays(), std::vector<std::string>{"Greet"});
    EXPECT_FALSE(locomotion->isMoving());
    s.world.Step(3);
    walker->NavigateTo(near);  // the bookmark is still playing: nothing
    s.world.Step(3);
    EXPECT_EQ(s.Plays(), std::vector<std::string>{"Greet"});
    EXPECT_EQ(locomotion->currentFace(), start);
    EXPECT_EQ(walker->walkToBehaviour()->status(), Status::Running);

    DoorScene::ProbeOf(greet)->End();
    s.world.Step();
    EXPECT_EQ(walker->walkToBehaviour()->status(), Status::Finished);
    // The bookmark played once: the next tap walks.
    walker->NavigateTo(far);
    EXPECT_TRUE(locomotion->isMoving());
    EXPECT_EQ(locomotion->GetDestination(), far);
    EXPECT_EQ(s.Plays(), std::vector<std::string>{"Greet"});
}
