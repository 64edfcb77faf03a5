// The wolf: its watch over the line of faces ahead and the radius around it, the alert, the charge to
// the face in front of a character, the follow at the character's speed, the way back when it loses
// the character, the blocker object and the heading it keeps relative to its face.

#include "game/characters/ai_wolf_character.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/particle_system.h"
#include "game/characters/character_locomotion.h"
#include "game/world/nav/a_star_pathfinder.h"
#include "game/world/nav/nav_edge.h"
#include "testkit/game/walking_scene.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
using navtest::ExpectNear;
using State = AIWolfCheckCharacterBehaviour::State;

constexpr float kFrame = 0.05f;

CharacterLocomotion* MakeStepper(walktest::WalkScene& scene, const std::string& name, Vector3 position,
                                 Quaternion rotation = Quaternion::identity) {
    engine::GameObject* object = scene.world.Create(name);
    object->transform()->SetPositionAndRotation(position, rotation);
    auto* loco = object->AddComponent<CharacterLocomotion>();
    loco->navPermissions = 15;
    loco->characterAnimator =
        engine::Ref<engine::Animator>(scene.anims.SpawnAnimator(scene.world, name + " Body", object));
    return loco;
}

/// A wolf at the origin facing +x with its blocker, geometries and particles, and a stepped character
/// waiting on a face of its own far off. The test adds its faces, then calls Finish.
struct WolfScene {
    walktest::WalkScene scene;
    CharacterLocomotion* wolfLoco = nullptr;
    AIWolfCharacter* wolf = nullptr;
    CharacterLocomotion* victim = nullptr;
    engine::Transform* blocker = nullptr;
    engine::Transform* stand = nullptr;
    engine::Transform* sit = nullptr;
    engine::ParticleSystem* alert = nullptr;
    engine::ParticleSystem* lost = nullptr;
    NavFace* island = nullptr;

    WolfScene() {
        engine::Time::SetFrameTime(kFrame);
        wolfLoco = MakeStepper(scene, "Wolf", {0, 0, 0}, Quaternion::LookRotation({1, 0, 0}, {0, 1, 0}));
        wolf = wolfLoco->gameObject()->AddComponent<AIWolfCharacter>();
        wolf->useNavInput = false;
        wolf->baseCharLocomotion = engine::Ref<BaseCharacterLocomotion>(wolfLoco);
        blocker = scene.world.Create("Blocker")->transform();
        blocker->SetPosition({0, 0.5f, 0});
        wolf->characterBlocker = blocker;
        stand = scene.world.Create("Stand")->transform();
        sit = scene.world.Create("Sit")->transform();
        wolf->standGeometry = stand;
        wolf->sitGeometry = sit;
        alert = scene.world.Create("Alert")->AddComponent<engine::ParticleSystem>();
        lost = scene.world.Create("Lost")->AddComponent<engine::ParticleSystem>();
        alert->Stop();
        lost->Stop();
        wolf->alertParticles = alert;
        wolf->lostParticles = lost;
        victim = MakeStepper(scene, "Victim", {20, 0, 20});
        victim->LinearMoveSpeed = 2.0f;
        scene.world.Spawn<AStarPathfinder>("Path Finder");
    }
    /// Relinks, runs the start steps and gives the wolf the time to turn back to the heading it was
    /// placed with (the locomotion's start step faces it along its face's first edge).
    void Finish() {
        island = scene.Flat({20, 0, 20});
        scene.Relink();
        scene.world.Step(30);
        ExpectNear({1, 0, 0}, wolf->transform()->forward(), 1e-3f);
    }
    AIWolfCheckCharacterBehaviour* watch() const { return wolf->wolfCheckCharacterBehaviour(); }
    State state() const { return watch()->currentState(); }
    /// Steps until the watch reaches the state (at most `limit` frames); false when it never does.
    bool StepUntil(State wanted, int limit = 400) {
        for (int i = 0; i < limit && state() != wanted; ++i) scene.world.Step();
        return state() == wanted;
    }
    void Put(CharacterLocomotion* who, NavFace* face) { who->Teleport(face, Quaternion::identity); }
};

TEST(AIWolfCharacter, AlertsWaitsChargesToTheFaceInFrontOfTheCharacterThenFollowsAndLosesIt) {
    WolfScene s;
    s.wolf->chargeSpeed = 4.0f;
    s.wolf->waitTimeInAlert = 1.0f;
    const std::vector<NavFace*> row = s.scene.Row(6);
    s.Finish();
    ASSERT_NE(s.watch(), nullptr);
    EXPECT_EQ(s.watch()->priority, 50);
    EXPECT_EQ(s.wolf->walkToBehaviour()->priority, 100);
    EXPECT_EQ(s.wolf->playAnimBehaviour()->priority, 200);
    EXPECT_EQ(s.watch()->chargeSpeed, 4.0f) << "the start step copies the wolf's speeds";
    EXPECT_EQ(s.watch()->waitTimeInAlerted, 1.0f);
    EXPECT_EQ(s.watch()->watchedCharacterCount(), 1u) << "the wolf does not watch itself";
    ExpectNear({0, 0.5f, 0}, s.wolf->faceBlockerOffset());
    s.scene.world.Step(5);
    EXPECT_EQ(s.state(), State::LOOKING);
    ExpectNear({1, 0, 0}, s.wolfLoco->targetFaceDirection());  // the heading held relative to the face

    // Two faces ahead: seen, stopped, turned toward the wolf; the wolf sits up and marks the face before.
    s.Put(s.victim, row[2]);
    s.scene.world.Step();
    ASSERT_EQ(s.state(), State::ALERTED);
    EXPECT_EQ(s.watch()->followingCharacter(), s.victim);
    EXPECT_EQ(s.wolf->characterBeingChased, s.victim);
    EXPECT_EQ(s.wolf->currentBlockerTarget, row[1]);
    EXPECT_EQ(s.watch()->lastValidCharacterFace(), row[2]);
    ExpectNear({-1, 0, 0}, s.victim->targetFaceDirection());
    EXPECT_TRUE(s.alert->isPlaying());
    EXPECT_FALSE(s.lost->isPlaying());
    EXPECT_TRUE(s.stand->gameObject()->activeSelf());
    EXPECT_FALSE(s.sit->gameObject()->activeSelf());
    ExpectNear(row[1]->worldPosition + Vector3(0, 0.5f, 0), s.blocker->position());
    EXPECT_FALSE(s.wolfLoco->isMoving()) << "it waits where it is";

    // About a second of frames in alert, then the charge at 4 steps a second to the face in front.
    int alertFrames = 0;
    while (s.state() == State::ALERTED && alertFrames < 100) {
        s.scene.world.Step();
        ++alertFrames;
    }
    EXPECT_NEAR(alertFrames * kFrame, 1.0f, 2.5f * kFrame);
    EXPECT_EQ(s.wolfLoco->LinearMoveSpeed, 4.0f);
    s.scene.world.Step(2);
    EXPECT_EQ(s.wolf->rootBehaviour()->currentBehaviour(), s.wolf->walkToBehaviour()) << "its step is a walk";
    EXPECT_EQ(s.watch()->status(), AIBehaviour::Status::Paused);
    ASSERT_TRUE(s.StepUntil(State::FOLLOWING, 60));
    EXPECT_EQ(s.wolfLoco->currentFace(), row[1]);
    EXPECT_EQ(s.victim->currentFace(), row[2]) << "the character was held where it was seen";
    EXPECT_EQ(s.wolfLoco->LinearMoveSpeed, 2.0f) << "following at the character's speed";
    s.scene.world.Step();
    EXPECT_EQ(s.wolf->currentBlockerTarget, nullptr);

    // The character walks on: the wolf keeps to the face just behind it.
    s.victim->QueuePath(walktest::WalkScene::Along({row[2], row[3], row[4]}));
    s.scene.world.Step(200);
    EXPECT_EQ(s.victim->currentFace(), row[4]);
    EXPECT_EQ(s.wolfLoco->currentFace(), row[3]);
    EXPECT_EQ(s.state(), State::FOLLOWING);

    // Out of reach: back to where it was last seen, then watching again, speed left as it was.
    s.Put(s.victim, s.island);
    ASSERT_TRUE(s.StepUntil(State::LOST, 5));
    EXPECT_TRUE(s.lost->isPlaying());
    ASSERT_TRUE(s.StepUntil(State::LOOKING, 200));
    EXPECT_EQ(s.wolfLoco->currentFace(), row[4]);
    EXPECT_EQ(s.watch()->followingCharacter(), nullptr);
    EXPECT_EQ(s.watch()->lastValidCharacterFace(), nullptr);
    EXPECT_EQ(s.wolf->characterBeingChased, nullptr);
    EXPECT_FALSE(s.stand->gameObject()->activeSelf());
    EXPECT_TRUE(s.sit->gameObject()->activeSelf());
    EXPECT_EQ(s.wolfLoco->LinearMoveSpeed, 2.0f);
    s.scene.world.Step();
    ExpectNear(row[4]->worldPosition + Vector3(0, 0.5f, 0), s.blocker->position());
}

TEST(AIWolfCharacter, WatchesTheLineAheadThenTheRadiusAroundItAndSeesACharacterBehindIt) {
    WolfScene s;
    const std::vector<NavFace*> row = s.scene.Row(4);
    NavFace* behind = s.scene.Flat({-1, 0, 0});
    NavFace* besideFirst = s.scene.Flat({1, 0, 1});  // two links away, only through a face of the line
    s.scene.Flat({-2, 0, 0});
    NavFace* far = s.scene.Flat({-3, 0, 0});  // three links away
    s.Finish();
    const std::vector<NavFace*>& watched = s.watch()->facesInFront();
    ASSERT_GE(watched.size(), 4u);
    const std::vector<NavFace*> line(watched.begin(), watched.begin() + 4);
    EXPECT_EQ(line, row) << "its own face, then the faces ahead";
    const std::vector<NavFace*> around(watched.begin() + 4, watched.end());
    EXPECT_EQ(std::count(around.begin(), around.end(), behind), 1);
    EXPECT_EQ(std::count(around.begin(), around.end(), besideFirst), 1)
        << "a ring reached through a face already on the line is still walked";
    EXPECT_EQ(std::count(watched.begin(), watched.end(), far), 0);
    for (NavFace* face : around) EXPECT_EQ(std::count(line.begin(), line.end(), face), 0);

    s.Put(s.victim, far);
    s.scene.world.Step(3);
    EXPECT_EQ(s.state(), State::LOOKING);
    s.Put(s.victim, behind);
    s.scene.world.Step();
    EXPECT_EQ(s.state(), State::ALERTED);
    const auto seenAt = std::find(watched.begin(), watched.end(), behind);
    ASSERT_NE(seenAt, watched.begin());
    EXPECT_EQ(s.wolf->currentBlockerTarget, *(seenAt - 1)) << "the face listed before it";
    // Next to the character it already blocks it: the charge ends where it stands.
    ASSERT_TRUE(s.StepUntil(State::FOLLOWING, 60));
    EXPECT_EQ(s.wolfLoco->currentFace(), row[0]);
    EXPECT_EQ(s.victim->currentFace(), behind);
}

TEST(AIWolfCharacter, ALineThatLoopsBackEndsAtTheFirstRepeatedFace) {
    WolfScene s;
    const std::vector<NavFace*> row = s.scene.Row(4);
    s.Finish();
    // The far end's +x edge leads back onto the first face's -x edge.
    NavEdge* out = row[3]->GetEdgeClosestToDirection({1, 0, 0});
    NavEdge* in = row[0]->GetEdgeClosestToDirection({-1, 0, 0});
    NavEdgeConnectionResults* record = s.scene.service->GetConnectionResults(out, in);
    ASSERT_NE(record, nullptr);
    ASSERT_TRUE(s.scene.service->CreateLink(out, in, record));
    s.wolf->alernessRadius = 0;
    s.watch()->UpdateCheckFaces();
    EXPECT_EQ(s.watch()->facesInFront(), row);
}

TEST(AIWolfCharacter, ACharacterRightInFrontIsBlockedAtOnceAndTheHeadingFollowsTheChase) {
    WolfScene s;
    const std::vector<NavFace*> row = s.scene.Row(2);
    NavFace* corner = s.scene.Flat({1, 0, 1});
    s.Finish();
    s.Put(s.victim, row[1]);
    s.scene.world.Step();
    ASSERT_EQ(s.state(), State::ALERTED);
    EXPECT_EQ(s.wolf->currentBlockerTarget, nullptr);
    ASSERT_TRUE(s.StepUntil(State::FOLLOWING, 40)) << "it already stands in the character's way";
    EXPECT_EQ(s.wolfLoco->currentFace(), row[0]);

    // The character turns the corner toward +z: the wolf faces along the chase's first step.
    s.victim->QueuePath(walktest::WalkScene::Along({row[1], corner}));
    s.scene.world.Step(40);
    ASSERT_EQ(s.victim->currentFace(), corner);
    s.scene.world.Step(60);
    EXPECT_EQ(s.wolfLoco->currentFace(), row[1]);
    EXPECT_FALSE(s.wolfLoco->isMoving());
    ExpectNear({0, 0, 1}, s.wolf->relativeOrientationToFace * Vector3::forward);
    ExpectNear({0, 0, 1}, s.wolfLoco->targetFaceDirection());
}

TEST(AIWolfCharacter, ALostWolfWhoseLastValidFaceCannotBeReachedGoesBackToWatching) {
    WolfScene s;
    const std::vector<NavFace*> row = s.scene.Row(4);
    s.Finish();
    s.Put(s.victim, row[3]);
    s.scene.world.Step();
    ASSERT_EQ(s.state(), State::ALERTED);
    ASSERT_EQ(s.watch()->lastValidCharacterFace(), row[3]);
    // The character leaves, and the face it was seen on is cut off from the rest.
    s.Put(s.victim, s.island);
    navtest::NavScene::Move(row[3], {10, 0, 10});
    s.scene.Relink();
    s.watch()->SetState(State::LOST);
    s.scene.world.Step();
    EXPECT_EQ(s.state(), State::LOOKING);
    EXPECT_EQ(s.watch()->lastValidCharacterFace(), nullptr);
    EXPECT_EQ(s.wolf->characterBeingChased, nullptr);
    EXPECT_EQ(s.wolfLoco->currentFace(), row[0]);
}

TEST(AIWolfCheckCharacterBehaviour, CalculateCanonicalDirectionTakesTheLargerHorizontalComponent) {
    const struct {
        Vector3 direction;
        Vector3 expected;
    } cases[] = {
        {{0.2f, 5, 0.9f}, {0, 0, 1}},   {{0.2f, 0, -0.9f}, {0, 0, -1}}, {{0.9f, 0, 0.2f}, {1, 0, 0}},
        {{-0.9f, 0, 0.2f}, {-1, 0, 0}}, {{0.5f, 0, 0.5f}, {1, 0, 0}},   {{0, 3, 0}, {1, 0, 0}},
        {{-0.5f, 0, 0.5f}, {-1, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.direction.x << ", " << c.direction.y << ", " << c.direction.z);
        ExpectNear(c.expected, AIWolfCheckCharacterBehaviour::CalculateCanonicalDirection(c.direction));
    }
}

TEST(AIWolfCharacter, StandingShowsOnlyWithBothGeometries) {
    WolfScene s;
    s.scene.Row(2);
    s.Finish();
    s.wolf->sitGeometry = nullptr;
    s.watch()->SetStanding(true);
    EXPECT_TRUE(s.sit->gameObject()->activeSelf());
    EXPECT_TRUE(s.stand->gameObject()->activeSelf());
    s.wolf->sitGeometry = s.sit;
    s.watch()->SetStanding(true);
    EXPECT_FALSE(s.sit->gameObject()->activeSelf());
    EXPECT_TRUE(s.stand->gameObject()->activeSelf());
}

TEST(AIWolfCharacter, AWolfOnAnotherKindOfLocomotionOnlyWalks) {
    walktest::WalkScene other;
    SubtractedCharacterLocomotion* walker = other.MakeWalker("Walking Wolf", {0, 0, 0});
    auto* wolf = walker->gameObject()->AddComponent<AIWolfCharacter>();
    wolf->useNavInput = false;
    wolf->baseCharLocomotion = walker;
    other.world.Spawn<AStarPathfinder>("Path Finder");
    const std::vector<NavFace*> row = other.Row(3);
    other.Relink();
    other.world.Step();
    EXPECT_EQ(wolf->wolfCheckCharacterBehaviour(), nullptr);
    EXPECT_EQ(wolf->characterLocomotion(), nullptr);
    walker->moveSpeed = 6.0f;
    wolf->NavigateTo(row[2]);
    other.world.Step(60);
    EXPECT_EQ(walker->currentFace(), row[2]);
}

}  // namespace
