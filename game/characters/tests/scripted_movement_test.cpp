// Scripted movements: the timed locator-to-locator move, the sequence that hands left-over time on,
// and the movement that keeps a character on a turning face.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/characters/character_stay_on_face_movement.h"
#include "game/characters/linear_world_space_movement.h"
#include "game/characters/mother_child_character.h"
#include "game/characters/register_characters_types.h"
#include "game/characters/sequential_movement.h"
#include "game/logic/register_logic_types.h"
#include "game/world/nav/locator.h"
#include "testkit/game/nav_test_scene.h"

using engine::Quaternion;
using engine::Vector3;
using navtest::ExpectNear;

namespace {

// A quaternion and its negation describe the same rotation, so the absolute value of the dot
// product is compared with 1; comparing components would reject a sign-flipped equal.
void ExpectSameRotation(Quaternion expected, Quaternion actual) {
    EXPECT_NEAR(std::abs(Quaternion::Dot(expected, actual)), 1.0f, 1e-5f);
}

// Sets the world position only. The movements take pointers to the returned locators, so tests
// keep them in named locals that outlive the movement.
Locator At(Vector3 position) {
    Locator locator;
    locator.worldPosition = position;
    return locator;
}

const Quaternion kTurned = Quaternion::AngleAxis(90.0f, Vector3::up);

TEST(LinearWorldSpaceMovement, ReturnsTheLeftOverTimeOnlyOnceItHasFinished) {
    struct Case {
        float duration;
        float step;
        // One expected return value per update. The list's length also states how many updates the
        // movement needs to finish.
        std::vector<float> returns;
    };
    // With duration 2 and step 0.6 the elapsed time runs 0.6, 1.2, 1.8, 2.4, so the fourth update
    // gives back 0.4. Steps of 0.5 land exactly on 2 and leave nothing. A zero or negative
    // duration finishes on the first update and returns 0, not the unused 0.6.
    const Case cases[] = {
        {2.0f, 0.6f, {0.0f, 0.0f, 0.0f, 0.4f}},
        {2.0f, 0.5f, {0.0f, 0.0f, 0.0f, 0.0f}},
        {0.0f, 0.6f, {0.0f}},
        {-1.0f, 0.6f, {0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "duration " << c.duration << " step " << c.step);
        const Locator from = At({0, 0, 0});
        const Locator to = At({4, 0, 0});
        LinearWorldSpaceMovement move(&from, &to, Quaternion::identity, kTurned, c.duration, {0, 1, 0},
                                      {0, 2, 0});
        // Before the first update the position does not yet include the start offset, which would
        // give (0, 1, 0).
        ExpectNear(Vector3(0, 0, 0), move.position);
        for (std::size_t i = 0; i < c.returns.size(); ++i) {
            // Checked before each update, so the flag may turn true only in the last one listed.
            EXPECT_FALSE(move.hasFinished) << "before update " << i;
            EXPECT_NEAR(c.returns[i], move.Update(c.step), 1e-5f) << "update " << i;
        }
        EXPECT_TRUE(move.hasFinished);
        // The end locator (4, 0, 0) plus the end offset (0, 2, 0).
        ExpectNear(Vector3(4, 2, 0), move.position);
        ExpectSameRotation(kTurned, move.rotation);
    }
}

TEST(LinearWorldSpaceMovement, InterpolatesWithTheOffsetsAndFollowsAMovingTarget) {
    const Locator from = At({0, 0, 0});
    Locator to = At({4, 0, 0});
    LinearWorldSpaceMovement move(&from, &to, Quaternion::identity, kTurned, 2.0f, {0, 1, 0}, {0, 3, 0});
    move.Update(1.0f);
    // Half-way, x is 2 and the offset blends from 1 to 3, giving 2.
    ExpectNear(Vector3(2, 2, 0), move.position);
    ExpectSameRotation(Quaternion::AngleAxis(45.0f, Vector3::up), move.rotation);
    // The movement holds a pointer to the locator, so this change reaches it in mid-move.
    to.worldPosition = {0, 0, 8};
    move.Update(0.5f);
    // At 1.5 of 2 seconds the fraction is 0.75: z is 0.75 * 8 = 6 and the height is 1 + 0.75 * 2 =
    // 2.5. The blend runs from the start locator to the target's new place, not from the last
    // position, so x drops back to 0.
    ExpectNear(Vector3(0, 2.5f, 6), move.position);
}

TEST(SequentialMovement, HandsTheTimeOneMovementLeavesToTheNextInTheSameUpdate) {
    const Locator a = At({0, 0, 0});
    const Locator b = At({1, 0, 0});
    const Locator c = At({1, 0, 2});
    SequentialMovement sequence;
    sequence.AddMovement(std::make_unique<LinearWorldSpaceMovement>(
        &a, &b, Quaternion::identity, Quaternion::identity, 1.0f, Vector3::zero, Vector3::zero));
    sequence.AddMovement(std::make_unique<LinearWorldSpaceMovement>(&b, &c, Quaternion::identity, kTurned,
                                                                    1.0f, Vector3::zero, Vector3::zero));
    ASSERT_EQ(2u, sequence.Count());

    // The first movement uses 1.0 of the 1.5 seconds and the second takes the other 0.5, reaching
    // its half-way point. Nothing is left to return.
    EXPECT_FLOAT_EQ(0.0f, sequence.Update(1.5f));
    // A finished movement leaves the sequence, so the count covers only those still to run.
    EXPECT_EQ(1u, sequence.Count());
    EXPECT_FALSE(sequence.hasFinished);
    ExpectNear(Vector3(1, 0, 1), sequence.position);

    // The second movement stands at 0.5 of its 1 second; adding 0.75 overshoots by 0.25, which the
    // now empty sequence returns.
    EXPECT_NEAR(0.25f, sequence.Update(0.75f), 1e-5f);
    EXPECT_TRUE(sequence.hasFinished);
    EXPECT_EQ(0u, sequence.Count());
    ExpectNear(Vector3(1, 0, 2), sequence.position);
    ExpectSameRotation(kTurned, sequence.rotation);

    // A new movement opens the sequence again; clearing it finishes it at once.
    sequence.AddMovement(std::make_unique<LinearWorldSpaceMovement>(
        &c, &a, Quaternion::identity, Quaternion::identity, 1.0f, Vector3::zero, Vector3::zero));
    EXPECT_FALSE(sequence.hasFinished);
    sequence.ClearMovement();
    EXPECT_TRUE(sequence.hasFinished);
    EXPECT_EQ(0u, sequence.Count());
    // With nothing to run, the whole step comes back and the last pose stays, although the cleared
    // movement would have led to the origin.
    EXPECT_FLOAT_EQ(0.3f, sequence.Update(0.3f));
    ExpectNear(Vector3(1, 0, 2), sequence.position);
}

TEST(SequentialMovement, AnEmptySequenceThatWasNeverClearedFinishesOnItsFirstUpdate) {
    SequentialMovement sequence;
    // No movement consumes the time, so all of it is returned.
    EXPECT_FLOAT_EQ(0.5f, sequence.Update(0.5f));
    EXPECT_TRUE(sequence.hasFinished);
}

/// A character standing on a face of a top-down scene (camera forward -y), so a manual depth offset
/// lifts the character by its size.
struct StayOnFaceScene {
    // Declared before the face because members are initialised in declaration order and the face
    // is made from the scene.
    navtest::NavScene scene{navtest::TopView()};
    NavFace* face = scene.Flat({2, 0, 0});
    MotherChildCharacter* character = nullptr;

    StayOnFaceScene() {
        RegisterLogicTypes();
        RegisterCharactersTypes();
        character = scene.world.Spawn<MotherChildCharacter>("Mother");
        // The heading of 30 degrees differs from the face's, so a test can tell a kept relative
        // turn from a copied face rotation.
        character->transform()->SetPositionAndRotation({2, 0, 0}, Quaternion::AngleAxis(30.0f, Vector3::up));
    }
};

TEST(CharacterStayOnFaceMovement, KeepsTheCharacterTurnedWithATurningFaceAndNeverFinishes) {
    StayOnFaceScene s;
    s.face->hasManualDepthOffset = true;
    s.face->manualDepthOffset = -0.5f;
    // The offset is set beforehand because the pose is already worked out at construction: -0.5
    // along the camera's forward (0, -1, 0) lifts the character by 0.5.
    CharacterStayOnFaceMovement stay(s.character, s.face);
    ExpectNear(Vector3(2, 0.5f, 0), stay.position);
    ExpectSameRotation(Quaternion::AngleAxis(30.0f, Vector3::up), stay.rotation);

    navtest::NavScene::Move(s.face, {3, 1, 0}, Quaternion::AngleAxis(90.0f, Vector3::up));
    s.face->manualDepthOffset = -1.0f;
    // Even ten seconds are used up whole, so a movement queued behind this one in a sequence would
    // get no time from it.
    EXPECT_FLOAT_EQ(0.0f, stay.Update(10.0f));
    EXPECT_FALSE(stay.hasFinished);
    // Face height 1 plus a lift of 1: the offset is read again on update, not kept from
    // construction.
    ExpectNear(Vector3(3, 2, 0), stay.position);
    // The character's 30 degrees plus the face's turn of 90.
    ExpectSameRotation(Quaternion::AngleAxis(120.0f, Vector3::up), stay.rotation);

    // Without a manual offset the character stands at the centre.
    s.face->hasManualDepthOffset = false;
    // The offset value is still -1 here; the cleared flag alone makes it ignored.
    stay.Update(0.1f);
    ExpectNear(Vector3(3, 1, 0), stay.position);
}

TEST(CharacterStayOnFaceMovement, WithoutAFaceHoldsTheCharactersPose) {
    StayOnFaceScene s;
    // A null face is accepted, and the pose then comes from the character itself.
    CharacterStayOnFaceMovement stay(s.character, nullptr);
    stay.Update(0.5f);
    ExpectNear(Vector3(2, 0, 0), stay.position);
    ExpectSameRotation(Quaternion::AngleAxis(30.0f, Vector3::up), stay.rotation);
    EXPECT_FALSE(stay.hasFinished);
}

}  // namespace
