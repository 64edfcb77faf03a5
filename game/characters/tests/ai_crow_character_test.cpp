// The crow: the next face by heading (straight, a side, back) on a cross of faces, blockers and
// permissions that rule edges out, and the pacing one face per walk command under the walk-to
// behaviour, held up by a character standing in the way.

#include "game/characters/ai_crow_character.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/world/nav/a_star_pathfinder.h"
#include "game/world/nav/nav_blocker_volume.h"
#include "testkit/game/walking_scene.h"

namespace {

using engine::Vector3;
using navtest::ExpectNear;

TEST(AICrowWalkBehaviour, FindNextFacePrefersStraightThenASideThenBack) {
    struct Case {
        const char* label;
        std::vector<Vector3> arms;  // faces around the centre
        Vector3 heading;
        int blockerType;  // 0: none; else a blocker volume on the +x arm
        std::int32_t permissions;
        Vector3 expectedFace;  // where the chosen face lies; zero for none
    };
    const Case cases[] = {
        {"straight on", {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}}, {0, 0, 2}, 0, 15, {0, 0, 1}},
        {"no way ahead: the first side", {{1, 0, 0}, {-1, 0, 0}, {0, 0, -1}}, {0, 0, 1}, 0, 15, {1, 0, 0}},
        {"only the other side", {{-1, 0, 0}, {0, 0, -1}}, {0, 0, 1}, 0, 15, {-1, 0, 0}},
        {"dead end: back", {{0, 0, -1}}, {0, 0, 1}, 0, 15, {0, 0, -1}},
        {"a crow blocker rules the side out",
         {{1, 0, 0}, {-1, 0, 0}, {0, 0, -1}},
         {0, 0, 1},
         2,
         15,
         {-1, 0, 0}},
        {"a totem blocker does not", {{1, 0, 0}, {-1, 0, 0}, {0, 0, -1}}, {0, 0, 1}, 4, 15, {1, 0, 0}},
        {"no permitted link", {{1, 0, 0}, {0, 0, -1}}, {0, 0, 1}, 0, 0, {}},
        {"about zero heading", {{1, 0, 0}}, {0, 0, 1e-9f}, 0, 15, {}},
        {"alone", {}, {0, 0, 1}, 0, 15, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        walktest::WalkScene scene;
        if (c.blockerType != 0) {
            auto* volume = scene.world.Spawn<NavBlockerVolume>("Blocker");
            volume->transform()->SetPosition({1, 0, 0});
            volume->type = c.blockerType;
        }
        NavFace* centre = scene.Flat({0, 0, 0});
        for (const Vector3& arm : c.arms) scene.Flat(arm);
        scene.Relink();
        NavFace* next = nullptr;
        Vector3 direction{7, 7, 7};
        const bool found =
            AICrowWalkBehaviour::FindNextFace(centre, c.heading, next, direction, c.permissions);
        if (c.expectedFace == Vector3::zero) {
            EXPECT_FALSE(found);
            EXPECT_EQ(next, nullptr);
            ExpectNear({7, 7, 7}, direction);
            continue;
        }
        ASSERT_TRUE(found);
        ASSERT_NE(next, nullptr);
        ExpectNear(c.expectedFace, next->worldPosition);
        ExpectNear(c.expectedFace, direction);  // the crossed edge's forward becomes the heading
    }
}

/// A crow and a second walker (made first, so the navigation service caches them) on a row along +x.
struct CrowRow {
    walktest::WalkScene scene;
    std::vector<NavFace*> row;
    AICrowCharacter* crow = nullptr;
    SubtractedCharacterLocomotion* crowLoco = nullptr;
    SubtractedCharacterLocomotion* other = nullptr;
    NavFace* aside = nullptr;

    explicit CrowRow(Vector3 otherAt) {
        crowLoco = scene.MakeWalker("Crow", {0, 0, 0}, false,
                                    engine::Quaternion::LookRotation({1, 0, 0}, {0, 1, 0}));
        crowLoco->moveSpeed = 6.0f;
        crow = crowLoco->gameObject()->AddComponent<AICrowCharacter>();
        crow->baseCharLocomotion = crowLoco;
        other = scene.MakeWalker("Other", otherAt);
        scene.world.Spawn<AStarPathfinder>("Path Finder");
        row = scene.Row(3);
        aside = scene.Flat({0, 0, 5});  // apart from the row, for the other walker
        scene.Relink();
        scene.world.Step();
    }
    /// The faces the crow is on over the frames, each change once, starting with the current one.
    std::vector<NavFace*> Track(int frames) {
        std::vector<NavFace*> faces{crowLoco->currentFace()};
        for (int i = 0; i < frames; ++i) {
            scene.world.Step();
            if (crowLoco->currentFace() != faces.back()) faces.push_back(crowLoco->currentFace());
        }
        return faces;
    }
};

TEST(AICrowCharacter, PacesOneFaceAtATimeAndTurnsBackAtTheEnd) {
    CrowRow s({0, 0, 5});  // the other walker stands apart
    EXPECT_EQ(s.crow->crowWalkBehaviour()->priority, 50);
    EXPECT_EQ(s.crow->walkToBehaviour()->priority, 100);
    std::vector<NavFace*> visited = s.Track(300);
    ASSERT_GE(visited.size(), 5u);
    visited.resize(5);
    const std::vector<NavFace*> expected{s.row[0], s.row[1], s.row[2], s.row[1], s.row[0]};
    EXPECT_EQ(visited, expected);
}

TEST(AICrowCharacter, WaitsWhileACharacterStandsOnItsNextFaceAndAWalkCommandPreemptsIt) {
    CrowRow s({1, 0, 0});
    ASSERT_EQ(s.other->currentFace(), s.row[1]);
    s.scene.world.Step(30);
    EXPECT_EQ(s.crowLoco->currentFace(), s.row[0]) << "the walk command is refused while it is held";
    EXPECT_FALSE(s.crowLoco->isMoving());
    EXPECT_EQ(s.crow->rootBehaviour()->currentBehaviour(), s.crow->crowWalkBehaviour());

    s.other->Teleport(s.aside, engine::Quaternion::identity);  // out of the way
    const std::vector<NavFace*> after = s.Track(20);
    ASSERT_GE(after.size(), 2u);
    EXPECT_EQ(after[1], s.row[1]);

    // A walk command pre-empts the pacing, which resumes from where the walk ends.
    s.crow->NavigateTo(s.row[0]);
    s.scene.world.Step();
    EXPECT_EQ(s.crow->rootBehaviour()->currentBehaviour(), s.crow->walkToBehaviour());
    EXPECT_EQ(s.crow->crowWalkBehaviour()->status(), AIBehaviour::Status::Paused);
    const std::vector<NavFace*> resumed = s.Track(200);
    ASSERT_GE(resumed.size(), 2u);
    EXPECT_EQ(resumed.back(), s.row[2]) << "after the walk to the start it paces on along +x";
}

}  // namespace
