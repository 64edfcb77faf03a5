// The storyteller: its face made unwalkable every frame it stands there, its turn toward the look
// target at 25 under a walk command's 100, and the look target set by scene logic.

#include "game/characters/ai_story_teller_character.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/reflect/type_registry.h"
#include "game/world/nav/a_star_pathfinder.h"
#include "testkit/game/walking_scene.h"

namespace {

using engine::Vector3;
using navtest::ExpectNear;

struct StoryScene {
    walktest::WalkScene scene;
    std::vector<NavFace*> row;
    AIStoryTellerCharacter* teller = nullptr;
    SubtractedCharacterLocomotion* locomotion = nullptr;
    engine::Transform* target = nullptr;

    StoryScene() {
        locomotion = scene.MakeWalker("Teller", {0, 0, 0});
        locomotion->moveSpeed = 6.0f;
        teller = locomotion->gameObject()->AddComponent<AIStoryTellerCharacter>();
        teller->baseCharLocomotion = locomotion;
        target = scene.world.Create("Listener")->transform();
        target->SetPosition({0, 0, 3});
        teller->characterLookTarget = target;
        scene.world.Spawn<AStarPathfinder>("Path Finder");
        row = scene.Row(4);
        scene.Relink();
        scene.world.Step();
    }
};

TEST(AIStoryTellerCharacter, DisablesTheFaceItStandsOnEveryFrameAndNeverEnablesItAgain) {
    StoryScene s;
    EXPECT_FALSE(s.row[0]->enable);
    s.row[0]->enable = true;  // something else enables it: the next frame takes it again
    s.scene.world.Step();
    EXPECT_FALSE(s.row[0]->enable);

    s.row[0]->enable = true;  // so the walk can leave it
    s.teller->NavigateTo(s.row[2]);
    s.scene.world.Step(60);
    ASSERT_EQ(s.locomotion->currentFace(), s.row[2]);
    EXPECT_FALSE(s.row[2]->enable);
    EXPECT_FALSE(s.row[1]->enable) << "each face stood on during the walk stays disabled";
    EXPECT_TRUE(s.row[3]->enable);
}

TEST(AIStoryTellerCharacter, TurnsTowardItsLookTargetUnlessAWalkPreemptsIt) {
    StoryScene s;
    AIFaceCharacterBehaviour* look = s.teller->faceCharacterBehaviour();
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->priority, 25);
    EXPECT_EQ(s.teller->walkToBehaviour()->priority, 100);
    EXPECT_EQ(s.teller->playAnimBehaviour()->priority, 200);
    EXPECT_EQ(s.teller->rootBehaviour()->currentBehaviour(), look);
    ExpectNear({0, 0, 1}, s.locomotion->targetFaceDirection());

    s.row[0]->enable = true;
    s.teller->NavigateTo(s.row[3]);
    s.scene.world.Step();
    EXPECT_EQ(s.teller->rootBehaviour()->currentBehaviour(), s.teller->walkToBehaviour());
    EXPECT_EQ(look->status(), AIBehaviour::Status::Paused);
    s.scene.world.Step(60);
    ASSERT_EQ(s.locomotion->currentFace(), s.row[3]);
    EXPECT_EQ(s.teller->rootBehaviour()->currentBehaviour(), look);
    // From (3, 0, 0) the listener at (0, 0, 3) lies along the diagonal.
    ExpectNear(Vector3(-1, 0, 1).normalized(), s.locomotion->targetFaceDirection());

    // Scene logic swaps the target by name.
    const engine::TypeInfo* type = engine::TypeRegistry::Find("AIStoryTellerCharacter");
    ASSERT_NE(type, nullptr);
    ASSERT_NE(type->FindMethod("SetLookTarget"), nullptr);
    engine::Transform* other = s.scene.world.Create("Other")->transform();
    other->SetPosition({3, 0, -4});
    s.teller->SetLookTarget(other);
    s.scene.world.Step();
    ExpectNear({0, 0, -1}, s.locomotion->targetFaceDirection());
}

}  // namespace
