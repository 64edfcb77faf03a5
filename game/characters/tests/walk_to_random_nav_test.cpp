// The random wander: the first walk on the second frame, a seeded uniform wait after each arrival,
// draws that always leave the current face and end for every container, the stop for good, and the
// character taken off tap navigation.

#include "game/characters/walk_to_random_nav.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/random.h"
#include "game/characters/ai_walker_character.h"
#include "game/world/nav/nav_face_holder.h"
#include "game/world/nav/nav_input.h"
#include "testkit/game/test_locomotion.h"
#include "testkit/game/totem_builder.h"
#include "testkit/game/walking_scene.h"

namespace {

using engine::Vector3;

/// Records the walk commands it is given.
class Wanderer : public AICharacter {
  public:
    // Each command adds one entry, so the length of the list tells how many walks were ordered and
    // the last entry is the current target.
    std::vector<NavFace*> walks;
    int stops = 0;
    void NavigateTo(NavFace* face) override { walks.push_back(face); }
    void Stop() override { ++stops; }
};

/// A recording character standing on the first of `faces` holder faces under one container.
struct WanderScene {
    walktest::WalkScene scene;
    engine::GameObject* container = nullptr;
    std::vector<NavFace*> faces;
    Wanderer* character = nullptr;
    testkit::TestLocomotion* locomotion = nullptr;
    WalkToRandomNav* wander = nullptr;

    // Builds the faces in a row one unit apart and runs one frame, so each test starts just before
    // the first walk can be ordered. A count of zero leaves the container empty.
    explicit WanderScene(int count) {
        // A fixed seed makes the drawn faces and waits the same on every run, which the spread
        // checks on the waits depend on.
        engine::Random::InitState(7);
        character = scene.world.Create("Wanderer")->AddComponent<Wanderer>();
        locomotion = character->gameObject()->AddComponent<testkit::TestLocomotion>();
        character->baseCharLocomotion = locomotion;
        container = scene.world.Create("Container");
        std::vector<NavFaceHolder*> holders;
        for (int i = 0; i < count; ++i)
            holders.push_back(totemtest::MakeHolder(scene.world, "Face " + std::to_string(i), container,
                                                    {static_cast<float>(i), 0, 0}, Vector3::up, {}));
        wander = scene.world.Spawn<WalkToRandomNav>("Wander");
        wander->character = character;
        wander->navContainer = container->transform();
        scene.world.Step();  // the first frame: the wait of zero is not yet exceeded
        for (NavFaceHolder* holder : holders) faces.push_back(holder->navFace());
    }
    // Start and end are the same face and the moving flag is off, which is how these tests present
    // an arrived character.
    void Stand(NavFace* face) { locomotion->Place(face, face, 0.0f, false); }
};

TEST(WalkToRandomNav, WalksOnTheSecondFrameThenWaitsAUniformThreeToFiveSecondsAfterEachArrival) {
    WanderScene s(4);
    ASSERT_EQ(s.faces.size(), 4u);
    s.Stand(s.faces[0]);
    EXPECT_TRUE(s.character->walks.empty());
    s.scene.world.Step();
    ASSERT_EQ(s.character->walks.size(), 1u);
    EXPECT_NE(s.character->walks[0], s.faces[0]);
    EXPECT_EQ(s.wander->state(), WalkToRandomNav::State::Walking);

    const float dt = engine::Time::deltaTime();
    std::vector<float> waits;
    for (int arrival = 0; arrival < 12; ++arrival) {
        NavFace* target = s.character->walks.back();
        // Halfway along a step with the moving flag on: the wanderer must not take this for an
        // arrival.
        s.locomotion->Place(s.faces[0], target, 0.5f, true);
        s.scene.world.Step(3);  // still walking: nothing new
        ASSERT_EQ(s.character->walks.size(), static_cast<std::size_t>(arrival + 1));
        s.Stand(target);
        s.scene.world.Step();
        // One frame after the character stands still, the arrival has been noticed and the next
        // wait already drawn.
        ASSERT_EQ(s.wander->state(), WalkToRandomNav::State::Stopped);
        const float wait = s.wander->waitTime();
        waits.push_back(wait);
        EXPECT_GE(wait, 3.0f);
        EXPECT_LE(wait, 5.0f);
        // The next walk comes on the first frame whose timer has passed the wait.
        int frames = 1;
        // The list grows by one when the next walk is ordered. The cap of 400 frames ends the loop
        // if that never happens, and the size check after it then fails.
        while (s.character->walks.size() == static_cast<std::size_t>(arrival + 1) && frames < 400) {
            s.scene.world.Step();
            ++frames;
        }
        ASSERT_EQ(s.character->walks.size(), static_cast<std::size_t>(arrival + 2));
        // Only the frames stepped inside the loop are counted, hence the minus one. The timer
        // moves in whole frames, so the walk may miss the drawn wait by up to one frame; the extra
        // one percent absorbs rounding.
        EXPECT_NEAR(static_cast<float>(frames - 1) * dt, wait, dt * 1.01f);
        EXPECT_NE(s.character->walks.back(), target) << "never the face it stands on";
    }
    const auto [low, high] = std::minmax_element(waits.begin(), waits.end());
    // Waits between 3 and 5 can differ by 2 at most, so this bounds the range from above while the
    // next check rules out a constant.
    EXPECT_LT(*high - *low, 2.0f);
    EXPECT_GT(*high - *low, 0.5f) << "the waits are drawn, not fixed";
}

TEST(WalkToRandomNav, AContainerWithNoOtherFaceGivesNoFaceAndNoWalk) {
    for (const int count : {0, 1}) {
        SCOPED_TRACE(count);
        WanderScene s(count);
        // With no faces there is nothing to stand on, so the character is left unplaced in that
        // round.
        if (count == 1) s.Stand(s.faces[0]);
        EXPECT_EQ(s.wander->GetRandomFace(), nullptr);
        // The first walk normally comes on the second frame, so ten more frames leave ample room
        // for a wrong one.
        s.scene.world.Step(10);
        EXPECT_TRUE(s.character->walks.empty());
    }
    WanderScene two(2);
    two.Stand(two.faces[1]);
    // Eight draws make a lucky pass unlikely: an even draw over both faces would return the
    // occupied one at least once in 255 of 256 runs.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(two.wander->GetRandomFace(), two.faces[0]);
}

TEST(WalkToRandomNav, StopAllWalkingStopsTheCharacterForGood) {
    WanderScene s(3);
    s.Stand(s.faces[0]);
    s.scene.world.Step();
    ASSERT_EQ(s.character->walks.size(), 1u);
    s.wander->StopAllWalking();
    EXPECT_EQ(s.character->stops, 1);
    EXPECT_FALSE(s.wander->enabled());
    // The arrival test expects a new walk within 400 frames of a stop, so the same span here
    // outlasts the longest wait.
    s.scene.world.Step(400);
    EXPECT_EQ(s.character->walks.size(), 1u);
}

// Runs both creation orders, because the walker and the wanderer each act on the same list of
// tap-controlled characters when they start.
TEST(WalkToRandomNav, TakesTheWalkerOffTapNavigationWhicheverStartsFirst) {
    for (const bool wanderFirst : {true, false}) {
        SCOPED_TRACE(wanderFirst ? "wander first" : "walker first");
        walktest::WalkScene scene;
        auto* input = scene.world.Spawn<NavInput>("Nav Input");
        WalkToRandomNav* wander = wanderFirst ? scene.world.Spawn<WalkToRandomNav>("Wander") : nullptr;
        SubtractedCharacterLocomotion* locomotion = scene.MakeWalker("Walker", {0, 0, 0});
        auto* walker = locomotion->gameObject()->AddComponent<AIWalkerCharacter>();
        walker->baseCharLocomotion = locomotion;
        if (!wanderFirst) wander = scene.world.Spawn<WalkToRandomNav>("Wander");
        // The link is made once both objects exist and before the first frame, so the two rounds
        // differ only in creation order.
        wander->character = walker;
        scene.Row(2);
        scene.Relink();
        scene.world.Step();
        const auto& listed = input->characters();
        EXPECT_EQ(std::count(listed.begin(), listed.end(), engine::Ref<AICharacter>(walker)), 0);
    }
}

}  // namespace
