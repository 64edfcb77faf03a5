// The scene-object switches: the teleporter, the off-screen switch, the visibility cycle, the particle
// group, the particle play-state keeper and the clip start offset.

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/math/random.h"
#include "engine/render/gizmo_recorder.h"
#include "engine/render/particle_system.h"
#include "game/mechanisms/objects/animation_start_offset.h"
#include "game/mechanisms/objects/object_teleporter.h"
#include "game/mechanisms/objects/offscreen_disabler.h"
#include "game/mechanisms/objects/particle_action.h"
#include "game/mechanisms/objects/particle_state_persister.h"
#include "game/mechanisms/objects/register_objects_types.h"
#include "game/mechanisms/objects/scripted_visibility_animation.h"
#include "testkit/animation_fixture.h"
#include "testkit/game/camera_rig.h"
#include "testkit/game/mover_scene.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

/// The rig looking along +z with an orthographic half-height of 8 on the default 1080 x 1920 screen,
/// so the screen spans x -4.5 .. 4.5 and y -8 .. 8 in the orientation frame.
struct OffscreenScene {
    testkit::TestWorld world;
    testkit::CameraRig rig;

    // The camera is sized and tagged in the options' callback, since it exists only once the rig
    // is being built. The half-width follows from the aspect: 8 x 1080 / 1920 = 4.5.
    OffscreenScene() {
        RegisterObjectsTypes();
        testkit::CameraRigOptions options;
        options.position = Vector3(0, 0, -10);
        options.beforeActivation = [](testkit::CameraRig& made) {
            made.camera->orthographicSize = 8.0f;
            made.camera->gameObject()->tag = engine::Camera::kMainCameraTag;
        };
        rig = testkit::BuildCameraRig(world, options);
    }

    /// A disabler on its own object switching a separate target with a 4 x 4 x 4 box at the position.
    OffscreenDisabler* Switch(Vector3 at, engine::GameObject*& target) {
        // The caller's pointer receives the target, which is apart from the disabler's object:
        // switching the target off leaves the disabler stepping, so it can switch the target on
        // again.
        target = world.Create("Target");
        target->transform()->SetPosition(at);
        auto* disabler = world.Spawn<OffscreenDisabler>("Switch");
        disabler->target = target->transform();
        disabler->size = Vector3(4, 4, 4);
        return disabler;
    }
};

}  // namespace

// Two teleporters differ in their start position alone. None must leave the authored pose
// untouched while still counting as being at A; B must move the object within the first step. The
// swaps then go by the isAtA flag, not by where the object stands.
TEST(ObjectTeleporter, StartsWhereItsStartPositionSaysAndSwapsBetweenTheTwoPlaces) {
    testkit::TestWorld world;
    RegisterObjectsTypes();
    engine::GameObject* a = world.Create("A");
    a->transform()->SetPosition(Vector3(10, 0, 0));
    engine::GameObject* b = world.Create("B");
    b->transform()->SetPosition(Vector3(0, 10, 0));
    // The fields are filled after Spawn but before the world's first step, and the start position
    // is applied within that step. The authored pose (1, 2, 3) matches neither place, so an
    // unwanted move would show.
    const auto make = [&](ObjectTeleporter::Position start) {
        auto* teleporter = world.Spawn<ObjectTeleporter>("Teleported");
        teleporter->transform()->SetPosition(Vector3(1, 2, 3));
        teleporter->parentA = a->transform();
        teleporter->localPositionA = Vector3(1, 0, 0);
        teleporter->parentB = b->transform();
        teleporter->localPositionB = Vector3(0, 0, 2);
        teleporter->localRotationB = Quaternion::AngleAxis(90.0f, Vector3::up);
        teleporter->startPosition = start;
        return teleporter;
    };
    ObjectTeleporter* authored = make(ObjectTeleporter::Position::None);
    ObjectTeleporter* atB = make(ObjectTeleporter::Position::B);
    world.Step();
    EXPECT_EQ(authored->transform()->parent(), nullptr);
    ExpectVectorNear(authored->transform()->position(), Vector3(1, 2, 3));
    EXPECT_TRUE(authored->isAtA);
    EXPECT_EQ(atB->transform()->parent(), b->transform());
    EXPECT_FALSE(atB->isAtA);

    authored->SwapPositions();  // "at A" though never moved there: goes to B
    EXPECT_EQ(authored->transform()->parent(), b->transform());
    ExpectVectorNear(authored->transform()->localPosition(), Vector3(0, 0, 2));
    EXPECT_NEAR(Quaternion::Angle(authored->transform()->localRotation(), authored->localRotationB), 0.0f,
                1e-3f);
    authored->SwapPositions();
    EXPECT_EQ(authored->transform()->parent(), a->transform());
    // A stands unturned at (10, 0, 0), so the local (1, 0, 0) comes out at x 11 in the world.
    ExpectVectorNear(authored->transform()->position(), Vector3(11, 0, 0));
    EXPECT_TRUE(authored->isAtA);
}

// A box whose edge merely touches the screen's edge counts as off screen. At x 5.5 the left edge
// is 5.5 - 2 = 3.5, inside 4.5, so it is visible; at 6.5 it is exactly 4.5, so it is not. The case
// at -6.5 checks the same touch on the other side.
TEST(OffscreenDisabler, ABoxMustStrictlyOverlapTheScreenToStayActive) {
    struct Case {
        float x;
        bool visible;
    };
    // The box is 4 wide; the screen ends at x 4.5.
    const Case cases[] = {{0.0f, true}, {5.5f, true}, {6.5f, false}, {8.0f, false}, {-6.5f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "box at x " << c.x);
        OffscreenScene s;
        engine::GameObject* target = nullptr;
        OffscreenDisabler* disabler = s.Switch(Vector3(c.x, 0, 0), target);
        s.world.Step();
        engine::Rect screen;
        ASSERT_TRUE(disabler->ScreenRect(screen));
        EXPECT_NEAR(screen.xMax(), 4.5f, 1e-5f);
        EXPECT_NEAR(screen.yMax(), 8.0f, 1e-5f);
        EXPECT_EQ(disabler->isVisible(), c.visible);
        EXPECT_EQ(target->activeSelf(), c.visible);
    }
}

// The box keeps its upright shape around the target's position. It is 1 wide and 30 tall, so a
// turn would change the answer at x 10: upright it covers x 9.5 .. 10.5, lying down it would cover
// -5 .. 25. The last part sets no target, and the disabler then switches the object it sits on.
TEST(OffscreenDisabler, FollowsTheTargetsMovesButNotItsTurnsAndAnOwnTargetStaysOff) {
    OffscreenScene s;
    engine::GameObject* target = nullptr;
    OffscreenDisabler* disabler = s.Switch(Vector3(0, 0, 0), target);
    disabler->size = Vector3(1, 30, 1);
    s.world.Step();
    EXPECT_TRUE(target->activeSelf());
    // Draws the gizmo into an emptied recorder and hands back the colour of its one wire box. The
    // recorder is static, so it is cleared before and after to keep boxes from other draws out of
    // the count.
    const auto drawnColour = [&] {
        engine::GizmoRecorder::Clear();
        disabler->OnDrawGizmosSelected();
        EXPECT_EQ(engine::GizmoRecorder::boxes().size(), 1u);
        // EXPECT does not end the lambda on a wrong count, so an empty recorder yields a default
        // box instead of an index past the end.
        const engine::GizmoBox box =
            engine::GizmoRecorder::boxes().empty() ? engine::GizmoBox{} : engine::GizmoRecorder::boxes()[0];
        EXPECT_TRUE(box.wire);
        engine::GizmoRecorder::Clear();
        return box.colour;
    };
    EXPECT_EQ(drawnColour(), engine::Color::yellow);
    target->transform()->SetPosition(Vector3(10, 0, 0));
    s.world.Step();
    EXPECT_FALSE(target->activeSelf());
    EXPECT_EQ(drawnColour(), engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
    // Lying down, the tall box would reach the screen; the rectangle does not turn with it.
    target->transform()->SetRotation(Quaternion::AngleAxis(90.0f, Vector3::forward));
    s.world.Step();
    EXPECT_FALSE(target->activeSelf());
    // At x 1 the box is back inside the screen. The disabler's own object stayed active all along,
    // which is why the target can return.
    target->transform()->SetPosition(Vector3(1, 0, 0));
    s.world.Step();
    EXPECT_TRUE(target->activeSelf());

    // Switching off its own object ends its steps: moving back on screen does not bring it back.
    auto* own = s.world.Spawn<OffscreenDisabler>("Own");
    own->size = Vector3(1, 1, 1);
    s.world.Step();
    EXPECT_TRUE(own->gameObject()->activeSelf());
    own->transform()->SetPosition(Vector3(20, 0, 0));
    s.world.Step();
    EXPECT_FALSE(own->gameObject()->activeSelf());
    own->transform()->SetPosition(Vector3::zero);
    s.world.Step(2);
    EXPECT_FALSE(own->gameObject()->activeSelf());
}

TEST(OffscreenDisabler, WithoutACameraRigItSaysSoOnceAndSwitchesNothing) {
    testkit::TestWorld world;
    RegisterObjectsTypes();
    // The expectation stands before the first step, and three steps give the error a chance to
    // repeat. With no screen to compare with, even an object at x 1000 is left active.
    world.log().ExpectError("finds no camera rig");
    auto* disabler = world.Spawn<OffscreenDisabler>("Switch");
    disabler->transform()->SetPosition(Vector3(1000, 0, 0));
    world.Step(3);
    EXPECT_TRUE(disabler->gameObject()->activeSelf());
}

// The cycle's first frame already moves on from index 0 to index 1, so the order seen is 1, 2, 0
// and then 1 again. The sixteenth frame is there to check that the cycle carries on after wrapping
// past the last entry.
TEST(ScriptedVisibilityAnimation, ShowsOneEntryAtATimeForItsDurationInOrder) {
    testkit::TestWorld world(0.25f);
    RegisterObjectsTypes();
    auto* cycle = world.Spawn<ScriptedVisibilityAnimation>("Cycle");
    std::vector<engine::GameObject*> objects;
    for (int i = 0; i < 3; ++i) {
        objects.push_back(world.Create("Entry"));
        cycle->animationEntries().push_back({objects.back(), 1.0f});
    }
    std::vector<int> shown;
    for (int frame = 0; frame < 16; ++frame) {
        world.Step();
        // -1 stands for no active entry; the count catches two shown at once, which the index
        // alone would hide.
        int active = -1;
        int count = 0;
        for (int i = 0; i < 3; ++i)
            if (objects[static_cast<std::size_t>(i)]->activeSelf()) {
                active = i;
                ++count;
            }
        ASSERT_EQ(count, 1) << "frame " << frame;
        shown.push_back(active);
    }
    // Each entry stays while its time has not passed 1 s: five frames of 0.25 s, the first from the
    // very first frame.
    const std::vector<int> expected = {1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 0, 0, 0, 0, 0, 1};
    // Measured from the frame an entry appears, its stay reads 0, 0.25, 0.5, 0.75 and 1.0 s; 1.0
    // has not passed the duration, 1.25 has.
    EXPECT_EQ(shown, expected);
}

// A duration of 0.1 s is shorter than the 0.5 s step, so each frame brings a switch. With three
// entries the random pick must differ from the current one; with one entry there is no other to
// pick and it stays shown; with none the index stays 0.
TEST(ScriptedVisibilityAnimation, RandomOrderNeverRepeatsOneEntryStaysAndNoneDoesNothing) {
    testkit::TestWorld world(0.5f);
    RegisterObjectsTypes();
    auto* cycle = world.Spawn<ScriptedVisibilityAnimation>("Random");
    cycle->SetRandomise(true);
    std::vector<engine::GameObject*> objects;
    for (int i = 0; i < 3; ++i) {
        objects.push_back(world.Create("Entry"));
        cycle->animationEntries().push_back({objects.back(), 0.1f});
    }
    auto* single = world.Spawn<ScriptedVisibilityAnimation>("Single");
    single->SetRandomise(true);
    engine::GameObject* only = world.Create("Only");
    single->animationEntries().push_back({only, 0.1f});
    auto* empty = world.Spawn<ScriptedVisibilityAnimation>("Empty");
    int previous = -1;
    for (int frame = 0; frame < 30; ++frame) {
        world.Step();
        EXPECT_NE(cycle->currentIndex(), previous);  // every frame switches, never to the same entry
        previous = cycle->currentIndex();
        EXPECT_TRUE(objects[static_cast<std::size_t>(previous)]->activeSelf());
        EXPECT_TRUE(only->activeSelf());
    }
    EXPECT_EQ(single->currentIndex(), 0);
    EXPECT_EQ(empty->currentIndex(), 0);
}

// The group takes the system on its own object first, then those on active children. The hidden
// child is inactive when the group collects, so it is left out of the list and the later calls do
// not reach it.
TEST(ParticleAction, PlaysStopsAndEmitsEveryCollectedSystem) {
    testkit::TestWorld world;
    RegisterObjectsTypes();
    auto* group = world.Spawn<ParticleAction>("Group");
    auto* own = group->gameObject()->AddComponent<engine::ParticleSystem>();
    auto* child = world.Spawn<engine::ParticleSystem>("Child", group->gameObject());
    auto* hidden = world.Spawn<engine::ParticleSystem>("Hidden", group->gameObject());
    hidden->gameObject()->SetActive(false);
    for (engine::ParticleSystem* system : {own, child}) system->Stop();
    world.Step();
    ASSERT_EQ(group->particleSystems().size(), 2u);
    EXPECT_EQ(group->particleSystems()[0].Get(), own);
    EXPECT_EQ(group->particleSystems()[1].Get(), child);
    group->Play();
    EXPECT_TRUE(own->isPlaying());
    EXPECT_TRUE(child->isPlaying());
    group->Stop();
    EXPECT_FALSE(own->isPlaying());
    EXPECT_FALSE(child->isPlaying());
    // The count is taken as a baseline because playing may already have left particles. Emit adds
    // its 5 even though the system is stopped.
    const int before = child->particleCount();
    group->Emit(5);
    EXPECT_EQ(child->particleCount(), before + 5);
    EXPECT_EQ(hidden->particleCount(), 0);
}

// Runs both settings of playOnAwake and leaves the system in the opposite state before the object
// goes off. A system that simply followed playOnAwake on reactivation would end in the wrong state
// in both runs.
TEST(ParticleStatePersister, KeepsThePlayStateAcrossDeactivation) {
    for (const bool playOnAwake : {true, false}) {
        SCOPED_TRACE(playOnAwake ? "plays on awake" : "does not play on awake");
        testkit::TestWorld world;
        RegisterObjectsTypes();
        engine::GameObject* object = world.Create("Sparks");
        object->SetActive(false);
        auto* system = object->AddComponent<engine::ParticleSystem>();
        system->main.playOnAwake = playOnAwake;
        auto* persister = object->AddComponent<ParticleStatePersister>();
        object->SetActive(true);
        world.Step();
        EXPECT_EQ(system->isPlaying(), playOnAwake);
        EXPECT_FALSE(persister->playStateChangeDetected());
        // Turned the other way, then the object goes off and on again.
        if (playOnAwake)
            system->Stop();
        else
            system->Play();
        // A step passes before the deactivation, so the persister has a frame in which to notice
        // the new state.
        world.Step();
        EXPECT_TRUE(persister->playStateChangeDetected());
        object->SetActive(false);
        object->SetActive(true);
        EXPECT_EQ(system->isPlaying(), !playOnAwake);
    }

    // Without a particle system it does nothing.
    testkit::TestWorld world;
    RegisterObjectsTypes();
    auto* bare = world.Spawn<ParticleStatePersister>("Bare");
    world.Step();
    bare->gameObject()->SetActive(false);
    bare->gameObject()->SetActive(true);
    EXPECT_FALSE(bare->playStateChangeDetected());
}

// Eight players share one looping clip of 2 s, and each starts at its own random point in it.
// Automatic play is off, so a playing state is the work of the offset component.
TEST(AnimationStartOffset, StartsTheDefaultClipAtARandomTimeWithinItsLength) {
    testkit::TestWorld world;
    RegisterObjectsTypes();
    testkit::RegisterAnimationFixtureTypes();
    engine::AnimationClip* loop = testkit::MakeClip("Bob", 2.0f, true);
    std::set<float> times;
    std::vector<engine::AnimationState*> states;
    for (int i = 0; i < 8; ++i) {
        engine::GameObject* object = world.Create("Bobber");
        object->SetActive(false);
        auto* player = object->AddComponent<engine::Animation>();
        player->AddClip(loop, "Bob");
        player->SetClip(loop);
        player->playAutomatically = false;
        object->AddComponent<AnimationStartOffset>();
        object->SetActive(true);
        states.push_back(player->GetState("Bob"));
    }
    world.Step();
    for (engine::AnimationState* state : states) {
        EXPECT_TRUE(state->playing);
        EXPECT_GE(state->time, 0.0f);
        // The step may already have advanced the time past the drawn start, hence the allowance of
        // one 1/60 s frame above the clip's 2 s.
        EXPECT_LE(state->time, 2.0f + 1.0f / 60.0f);
        times.insert(state->time);
    }
    // The set drops equal times. More than 4 distinct ones out of 8 leaves room for chance repeats
    // while still ruling out a shared start.
    EXPECT_GT(times.size(), 4u);  // out of step with each other

    world.log().ExpectError("finds no clip player");
    world.Spawn<AnimationStartOffset>("NoPlayer");
    world.Step();
}
