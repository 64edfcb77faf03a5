// The totem's character face: a teleport goes to the totem's own teleport without telling any
// behaviour, it never uses doors, and every other command keeps the base answer.

#include "game/characters/ai_totem_character.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/characters/ai_behaviour.h"
#include "testkit/game/totem_scene.h"

namespace {

using totemtest::TotemParts;
using totemtest::TotemScene;

/// Counts the teleport notices its character hands on.
class TeleportWatcher : public AIBehaviour {
  public:
    using AIBehaviour::AIBehaviour;
    // Starts at zero and rises only in OnTeleported, so a zero after a teleport shows that the
    // notice never reached this behaviour.
    int teleports = 0;
    void OnTeleported() override { ++teleports; }
};

// The character sits on the totem's own object and drives the same locomotion, so a test can
// command the one and read the result from the other.
struct TotemCharacterScene : TotemScene {
    TotemParts parts;
    std::vector<NavFace*> row;
    AITotemCharacter* character = nullptr;

    TotemCharacterScene() {
        parts = MakeTotem("Totem", {0, 0, 0});
        character = parts.totem->gameObject()->AddComponent<AITotemCharacter>();
        character->baseCharLocomotion = parts.totem;
        row = Row(5);
        // The step comes after both the totem and the row exist; the teleport test relies on it,
        // as it asserts that the totem already stands on the first face.
        world.Step();
    }
};

TEST(AITotemCharacter, TeleportToNavMovesTheTotemWithNoBehaviourNotice) {
    TotemCharacterScene scene;
    ASSERT_EQ(scene.parts.totem->currentFace(), scene.row[0]);
    ASSERT_NE(scene.character->rootBehaviour(), nullptr);
    TeleportWatcher watcher(scene.character);
    // The watcher is a local declared after the scene, so it is destroyed first. It has to be
    // removed from the root again before the test ends, or the root would be left holding a dead
    // pointer.
    scene.character->rootBehaviour()->AddBehaviour(&watcher);

    scene.character->TeleportToNav(scene.row[3], nullptr);
    EXPECT_EQ(scene.parts.totem->currentFace(), scene.row[3]);
    EXPECT_FALSE(scene.row[3]->enable) << "the totem's own teleport covers the face";
    EXPECT_TRUE(scene.row[0]->enable);
    EXPECT_EQ(watcher.teleports, 0);

    // Through the base TeleportToTransform, which finds the nearest face and comes back here.
    engine::Transform* marker = scene.world.Create("Marker")->transform();
    // The marker lies exactly on the second face, so the search for the nearest face has a single
    // answer.
    marker->SetPosition(scene.row[1]->worldPosition);
    scene.character->TeleportToTransform(marker);
    EXPECT_EQ(scene.parts.totem->currentFace(), scene.row[1]);
    EXPECT_EQ(watcher.teleports, 0);
    scene.character->rootBehaviour()->RemoveBehaviour(&watcher);
}

TEST(AITotemCharacter, NeverUsesDoorsAndKeepsTheBaseAnswerToEveryOtherCommand) {
    TotemCharacterScene scene;
    EXPECT_FALSE(scene.character->CanUseDoors());
    AITotemCharacter* c = scene.character;
    NavFace* face = scene.row[2];
    // Each command is wrapped so that the loop can run it against an empty log. The two clip
    // commands also check inside their wrapper that the routine they return is not valid, since
    // the loop sees no return value.
    const std::vector<std::function<void()>> unsupported = {
        [&] { c->NavigateTo(face); },
        [&] { c->NavigateToPreviousDestination(); },
        [&] {
            c->TeleportToNavEdge(face, face->GetEdgeClosestToDirection({1, 0, 0}), nullptr);
        },
        [&] { c->StartScrubAnimation(nullptr); },
        [&] { c->EndScrubAnimation(); },
        [&] { c->EnableHat(true); },
        [&] { EXPECT_FALSE(c->PlayAnimation(nullptr, true).Valid()); },
        [&] { EXPECT_FALSE(c->PlayAnimationAndTeleport(nullptr, nullptr, false).Valid()); },
    };
    for (const auto& command : unsupported) {
        // Clearing before each command makes the count of one belong to that command alone; a
        // single clear before the loop would let the counts add up.
        scene.world.log().Clear();
        command();
        EXPECT_EQ(scene.world.log().Count(engine::LogLevel::Error, "Unimplemented"), 1);
    }
    scene.world.log().Clear();
    // Stop is kept out of the list because it is answered without an error.
    c->Stop();
    EXPECT_EQ(scene.world.log().Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(scene.parts.totem->currentFace(), scene.row[0]) << "no command moved the totem";
}

TEST(AITotemCharacter, WithoutALocomotionATeleportDoesNothing) {
    TotemScene scene;
    // This character gets no baseCharLocomotion, unlike the one in TotemCharacterScene. The
    // teleport must come back without a crash and without logging an error.
    auto* character = scene.world.Create("Loose")->AddComponent<AITotemCharacter>();
    std::vector<NavFace*> row = scene.Row(2);
    scene.world.Step();
    scene.world.log().Clear();
    character->TeleportToNav(row[1], nullptr);
    EXPECT_EQ(scene.world.log().Count(engine::LogLevel::Error), 0);
}

}  // namespace
