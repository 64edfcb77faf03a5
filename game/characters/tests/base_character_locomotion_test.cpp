// The locomotion base: its set-up step and record, what the record keeps of a standing or moving
// character, the record's JSON and rounding, the restore through the rotation teleport, and the commands
// that do nothing until a walking locomotion carries them out.

#include "game/characters/base_character_locomotion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/characters/ai_child_character.h"
#include "game/characters/register_characters_types.h"
#include "game/logic/register_logic_types.h"
#include "testkit/game/nav_test_scene.h"
#include "testkit/game/test_locomotion.h"

using namespace navtest;

namespace {

/// Carries out the rotation teleport, as the walking locomotion does, and keeps each one.
class RestoringLocomotion : public testkit::TestLocomotion {
  public:
    // One call of the rotation teleport, kept with its arguments so that a test can tell a null
    // face from a call that was not made.
    struct Teleported {
        NavFace* face = nullptr;
        Quaternion orientation;
    };
    std::vector<Teleported> teleports;

    using BaseCharacterLocomotion::Teleport;
    // A null destination is recorded but places nothing, so the character stays where it was.
    // Otherwise the face is both origin and destination at progress 0 and not moving, which means
    // standing on it.
    void Teleport(NavFace* destination, Quaternion orientation) override {
        teleports.push_back({destination, orientation});
        if (destination != nullptr) Place(destination, destination, 0.0f, false);
    }
};

// Registers the game's types before a test adds any of their components to the scene.
struct CharacterScene : NavScene {
    CharacterScene() : NavScene(TopView()) {
        RegisterLogicTypes();
        RegisterCharactersTypes();
    }

    /// A locomotion with its id set before its set-up step runs, under "Level".
    template <class L = testkit::TestLocomotion>
    L* Make(const char* id, Vector3 position) {
        engine::GameObject* level = world.Create("Level");
        engine::GameObject* object = world.Create("Walker", level);
        // Inactive while the position and id are filled in. Activating the object runs the set-up
        // step, which copies both into the record, so setting them later would leave the record
        // with the old values.
        object->SetActive(false);
        object->transform()->SetPosition(position);
        L* made = object->AddComponent<L>();
        made->SetId(id);
        object->SetActive(true);
        return made;
    }
};

}  // namespace

TEST(BaseCharacterLocomotion, TheSetUpStepLoadsCharactersLastAndKeepsWhereTheyStand) {
    CharacterScene scene;
    // The walker is on no face, so the record falls back to the transform's position, and the path
    // is built from the parent's name and its own.
    auto* walker = scene.Make("walker-1", {0.25f, 0, 7});
    EXPECT_EQ(walker->loadOrder, GameLogic::Save::LoadOrder::Character);
    EXPECT_EQ(walker->saveData().id, "walker-1");
    EXPECT_EQ(walker->saveData().objectPath, "Level/Walker");
    // Not yet placed: its own position.
    ExpectNear({0.25f, 0, 7}, walker->saveData().currentFacePosition());
    EXPECT_EQ(walker->currentFace(), nullptr);
}

TEST(BaseCharacterLocomotion, TheRecordKeepsTheFaceLeftWhileMovingAndTheFaceStoodOnOtherwise) {
    CharacterScene scene;
    NavFace* from = scene.Flat({0, 0, 0});
    NavFace* to = scene.Flat({1, 0, 0});
    auto* walker = scene.Make("w", {0.8f, 0, 0});
    walker->transform()->SetRotation(Quaternion::Euler(0, 90, 0));

    // At 0.8 the walker is nearer to the second face, and its transform is there too, yet the
    // record must hold the first: a step in progress is saved as not yet made.
    walker->Place(from, to, 0.8f, true);
    walker->UpdateSaveData();
    ExpectNear({0, 0, 0}, walker->saveData().currentFacePosition());
    const Quaternion kept = walker->saveData().currentOrientation();
    // A turn of 90 degrees about y gives y = w = sin 45° = 0.70711, which the record keeps as
    // 0.707.
    EXPECT_FLOAT_EQ(kept.y, 0.707f);
    EXPECT_FLOAT_EQ(kept.w, 0.707f);

    // Same faces and progress with only the moving flag changed, so the flag alone decides which
    // face is recorded.
    walker->Place(from, to, 0.8f, false);
    walker->UpdateSaveData();
    ExpectNear({1, 0, 0}, walker->saveData().currentFacePosition());
}

TEST(BaseCharacterLocomotion, TheRecordRoundsToThousandthsTiesToEven) {
    // 0.0625 and 0.1875 are exact in binary, so they are true ties: 62.5 thousandths goes to the
    // even 62 and 187.5 to the even 188. Rounding halves away from zero would give 0.063 for the
    // first.
    const struct {
        float in;
        float out;
    } cases[] = {
        {0.1234f, 0.123f}, {0.1236f, 0.124f}, {0.0625f, 0.062f}, {0.1875f, 0.188f}, {-0.1236f, -0.124f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        CharacterSaveData record("id", "path", {c.in, 1, 2}, Quaternion(c.in, 0, 0, 1));
        EXPECT_FLOAT_EQ(record.currentFacePosition().x, c.out);
        EXPECT_FLOAT_EQ(record.currentOrientation().x, c.out);
        // The constructor and the setter are separate ways into the record, and both have to
        // round.
        record.SetCurrentFacePosition({0, c.in, 0});
        EXPECT_FLOAT_EQ(record.currentFacePosition().y, c.out);
    }
}

TEST(BaseCharacterLocomotion, TheRecordsJsonKeysInOrder) {
    CharacterScene scene;
    auto* walker = scene.Make("w", {1, 2, 3});
    const std::string json = walker->SaveToJson();
    std::size_t at = 0;
    // Each search starts just past the previous hit, so a key out of order is not found, and the
    // second "x", "y" and "z" must be those of the orientation.
    for (const char* key : {"\"id\"", "\"objectPath\"", "\"_currentFacePosition\"", "\"x\"", "\"y\"", "\"z\"",
                            "\"_currentOrientation\"", "\"x\"", "\"y\"", "\"z\"", "\"w\""}) {
        const std::size_t found = json.find(key, at);
        ASSERT_NE(found, std::string::npos) << key << " in " << json;
        at = found + 1;
    }
}

TEST(BaseCharacterLocomotion, LoadingTeleportsToTheNearestFaceThroughTheRotationTeleport) {
    CharacterScene scene;
    NavFace* near = scene.Flat({0, 0, 0});
    NavFace* far = scene.Flat({3, 0, 0});
    auto* walker = scene.Make<RestoringLocomotion>("w", {0, 0, 0});
    walker->Place(near, near, 0.0f, false);
    // Stands on no face, so its own position is recorded: x = 2.8 is 0.2 from the far face and 2.8
    // from the near one, on which the loading walker stands.
    auto* source = scene.Make("source", {2.8f, 0, 0});
    source->transform()->SetRotation(Quaternion::Euler(0, 180, 0));
    // The rotation was set after the set-up step had filled the record, so the record is refreshed
    // before it is saved.
    source->UpdateSaveData();

    walker->LoadFromJson(source->SaveToJson());
    ASSERT_EQ(walker->teleports.size(), 1u);
    EXPECT_EQ(walker->teleports[0].face, far);
    EXPECT_NEAR(Quaternion::Angle(walker->teleports[0].orientation, Quaternion::Euler(0, 180, 0)), 0.0f,
                0.1f);
    EXPECT_EQ(walker->currentFace(), far);
    // Loading replaces the whole record, the id included, not only the position and orientation.
    EXPECT_EQ(walker->saveData().id, "source");

    // A locomotion that does not carry out the rotation teleport stays where it is.
    auto* plain = scene.Make("plain", {0, 0, 0});
    plain->Place(near, near, 0.0f, false);
    plain->LoadFromJson(source->SaveToJson());
    EXPECT_EQ(plain->currentFace(), near);
}

TEST(BaseCharacterLocomotion, LoadingWithoutFacesPassesNoFaceOn) {
    CharacterScene scene;
    auto* walker = scene.Make<RestoringLocomotion>("w", {0, 0, 0});
    walker->LoadFromJson(walker->SaveToJson());
    // With no face to find, the teleport is still called once, with a null face. An override
    // therefore has to cope with null.
    ASSERT_EQ(walker->teleports.size(), 1u);
    EXPECT_EQ(walker->teleports[0].face, nullptr);
}

TEST(BaseCharacterLocomotion, UnreadableTextLogsAndLeavesTheCharacterWhereItIs) {
    CharacterScene scene;
    NavFace* face = scene.Flat({0, 0, 0});
    scene.Flat({5, 0, 0});
    // The record and the face stood on disagree on purpose: restoring from the old record after
    // the failed parse would move the walker to the face at x = 5, and the checks below would show
    // it.
    auto* walker = scene.Make<RestoringLocomotion>("w", {5, 0, 0});  // the record holds x = 5
    walker->Place(face, face, 0.0f, false);
    scene.world.log().ExpectError("Character Walker");
    walker->LoadFromJson("{ not json");
    EXPECT_TRUE(walker->teleports.empty());
    EXPECT_EQ(walker->currentFace(), face);
    ExpectNear({5, 0, 0}, walker->saveData().currentFacePosition());
}

TEST(BaseCharacterLocomotion, TheBaseCommandsDoNothingAndTheTraceWritesNothing) {
    CharacterScene scene;
    NavFace* face = scene.Flat({0, 0, 0});
    NavFace* other = scene.Flat({1, 0, 0});
    auto* walker = scene.Make("w", {0, 0, 0});
    // Part of the way through a step, so that a command which cleared, advanced or finished the
    // path would change the face, progress or moving flag checked below.
    walker->Place(face, other, 0.25f, true);
    engine::GameObject* child = scene.world.Create("Child");
    child->AddComponent<AIChildCharacter>();
    auto* childLocomotion = child->AddComponent<testkit::TestLocomotion>();

    BaseCharacterLocomotion& base = *walker;
    EXPECT_EQ(base.GetDestination(), nullptr);
    base.Teleport(other, Quaternion::identity);
    // The cast picks the overload that takes a transform, and passes it null.
    base.Teleport(other, static_cast<engine::Transform*>(nullptr));
    base.TeleportToEdge(other, other->Edge(0), nullptr);
    base.QueuePath({});
    base.ClearPath();
    base.RemovePathStepsNotInProgress();
    base.RemoveLastPathStep();
    base.ProgressPath();
    base.OnSave();
    base.OnLoad();
    EXPECT_FALSE(base.FutureStepDestinationIsDoor());
    EXPECT_TRUE(base.shouldRetractHandles());
    EXPECT_EQ(base.currentFace(), face);
    EXPECT_FLOAT_EQ(base.currentStep()->progress, 0.25f);
    EXPECT_TRUE(base.isMoving());

    // Compared with a count taken just before the calls, so messages logged during set-up do not
    // matter.
    const int before = scene.world.log().Count(engine::LogLevel::Info);
    base.Log("stepping", walker);
    childLocomotion->Log("stepping", childLocomotion);
    EXPECT_EQ(scene.world.log().Count(engine::LogLevel::Info), before);
}
