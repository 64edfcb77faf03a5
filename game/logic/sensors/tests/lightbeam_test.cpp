// The light beam: its drawn points off walls and mirrors, the latch of its target, and the bound on
// reflections between facing mirrors.

#include "game/logic/sensors/lightbeam.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layers.h"
#include "engine/render/line_renderer.h"
#include "game/logic/sensors/register_sensors_types.h"
#include "game/logic/trigger.h"
#include "testkit/game/trigger_scene.h"
#include "testkit/test_world.h"

using engine::Vector3;
using GameLogic::Lightbeam;

namespace {

/// A beam at the origin facing +z, drawn by a line renderer on its object.
struct BeamScene {
    testkit::TestWorld world;
    // Members are built in the order they are declared, so the world has to come first, then the
    // object it creates, then the two components added to that object. Moving one above what it
    // uses would read a pointer that is not set yet.
    engine::GameObject* source = world.Create("Beam");
    engine::LineRenderer* line = source->AddComponent<engine::LineRenderer>();
    Lightbeam* beam = source->AddComponent<Lightbeam>();

    BeamScene() { RegisterSensorsTypes(); }

    // The box is centred on its position, so its faces lie half its size away: centre z = 5 with
    // depth 1 puts the near face at z = 4.5, which is where the tests expect the beam to strike.
    engine::GameObject* Box(Vector3 centre, Vector3 size, int layer) {
        engine::GameObject* object = world.Create("Box");
        object->transform()->SetPosition(centre);
        object->AddComponent<engine::BoxCollider>()->size = size;
        object->layer = layer;
        return object;
    }
};

void ExpectPoints(const std::vector<Vector3>& actual, const std::vector<Vector3>& expected) {
    // A size mismatch leaves this helper before the loop can index past the shorter list. It does
    // not end the calling test, which goes on to its next check.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-4f);
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-4f);
        EXPECT_NEAR(actual[i].z, expected[i].z, 1e-4f);
    }
}

}  // namespace

TEST(Lightbeam, AimedAtNothingDrawsOneLongSegment) {
    BeamScene s;
    s.world.Step();
    // With nothing to strike, the beam is the start and one point 20 units along its forward axis.
    ExpectPoints(s.beam->ReflectionPositions, {{0, 0, 0}, {0, 0, 20}});
    ExpectPoints(s.line->GetPositions(), s.beam->ReflectionPositions);
    EXPECT_FALSE(s.beam->AreConditionsMet());
}

TEST(Lightbeam, AWallEndsTheBeamWithAShortProbeOffIt) {
    BeamScene s;
    s.Box({0, 0, 5}, {4, 4, 1}, engine::Layers::Default);
    s.world.Step();
    // The third point is the probe: 1.5 units from the strike along the reflected direction, here
    // straight back, so 4.5 - 1.5 = 3.
    ExpectPoints(s.beam->ReflectionPositions, {{0, 0, 0}, {0, 0, 4.5f}, {0, 0, 3}});
    ExpectPoints(s.line->GetPositions(), s.beam->ReflectionPositions);

    // A layer outside the mask lets the beam through.
    s.beam->mask = ~(1 << engine::Layers::Default);
    // The box is still in place. The points are worked out again in this step, so the strike and
    // the probe are gone and the full 20 units return.
    s.world.Step();
    ExpectPoints(s.beam->ReflectionPositions, {{0, 0, 0}, {0, 0, 20}});
}

TEST(Lightbeam, MirrorsReflectItOntoATargetThatThenStaysLit) {
    BeamScene s;
    s.source->transform()->SetForward(Vector3(1, 0, 1).normalized());
    // The mirror's face is the plane z = 5; the beam strikes it at (5, 0, 5) and leaves along (1, 0, -1)
    // to the target's face x = 8.5 at z = 1.5, and probes back off it.
    s.Box({5, 0, 5.5f}, {20, 4, 1}, engine::Layers::Mirror);
    // This box spans x from 8.5 to 9.5 and z from 0 to 2. From (5, 0, 5) the reflected beam covers
    // 3.5 along x while z drops by 3.5 to 1.5, inside that face.
    s.Box({9, 0, 1}, {1, 4, 2}, engine::Layers::LightTrigger);
    s.world.Step();
    // The target's face turns (1, 0, -1) into (-1, 0, -1). A probe of length 1.5 along that
    // diagonal moves 1.5 / sqrt(2), about 1.06, on each axis.
    const float probe = 1.5f / std::sqrt(2.0f);
    ExpectPoints(s.beam->ReflectionPositions,
                 {{0, 0, 0}, {5, 0, 5}, {8.5f, 0, 1.5f}, {8.5f - probe, 0, 1.5f - probe}});
    EXPECT_TRUE(s.beam->AreConditionsMet());

    // Turned towards -z the beam strikes neither box, so the condition that still holds below can
    // only come from the earlier hit.
    s.source->transform()->SetForward(Vector3::back);
    s.world.Step();
    ExpectPoints(s.beam->ReflectionPositions, {{0, 0, 0}, {0, 0, -20}});
    EXPECT_TRUE(s.beam->AreConditionsMet()) << "nothing clears the latch";
}

TEST(Lightbeam, StopsAtItsReflectionBoundBetweenFacingMirrors) {
    BeamScene s;
    s.Box({0, 0, 5}, {4, 4, 1}, engine::Layers::Mirror);
    s.Box({0, 0, -5}, {4, 4, 1}, engine::Layers::Mirror);
    // Repeating the step shows that the list is rebuilt each frame: points added to the old ones
    // would break the size check on the second pass.
    for (int frame = 0; frame < 3; ++frame) {
        s.world.Step();
        const std::vector<Vector3>& points = s.beam->ReflectionPositions;
        ASSERT_EQ(points.size(), static_cast<size_t>(Lightbeam::kMaxPositions));
        // The start, then the mirrors' faces in turn; the beam ends where its last ray strikes.
        for (size_t i = 1; i < points.size(); ++i)
            EXPECT_NEAR(points[i].z, i % 2 == 1 ? 4.5f : -4.5f, 1e-4f) << i;
        EXPECT_EQ(s.line->positionCount(), Lightbeam::kMaxPositions);
    }
    EXPECT_FALSE(s.beam->AreConditionsMet());
}

TEST(Lightbeam, WithoutALineRendererStillSenses) {
    testkit::TestWorld world;
    RegisterSensorsTypes();
    // The expectation is set before the beam is spawned, so it is in place for the error whether
    // spawning or the first step logs it.
    world.log().ExpectError("Lightbeam has no LineRenderer");
    auto* beam = world.Spawn<Lightbeam>("Beam");
    engine::GameObject* target = world.Create("Target");
    target->transform()->SetPosition({0, 0, 5});
    target->AddComponent<engine::BoxCollider>();
    target->layer = engine::Layers::LightTrigger;
    world.Step();
    EXPECT_TRUE(beam->AreConditionsMet());
}

TEST(Lightbeam, ALitTargetFiresItsTrigger) {
    triggertest::TriggerScene s;
    RegisterSensorsTypes();
    auto* trigger = s.world.Spawn<GameLogic::Trigger>("Door");
    trigger->SetId("trg-door");
    trigger->OnAction = s.BookmarkWithProbe("Open");
    engine::GameObject* source = s.world.Create("Beam");
    source->AddComponent<engine::LineRenderer>();
    auto* beam = source->AddComponent<Lightbeam>();
    trigger->sensors.emplace_back(beam);
    // With an empty path the trigger must stay quiet, so the play seen later is due to the target
    // and not to the beam merely being listed.
    s.world.Step(2);
    EXPECT_TRUE(s.log.Plays().empty());

    engine::GameObject* target = s.world.Create("Target");
    target->transform()->SetPosition({0, 0, 5});
    target->AddComponent<engine::BoxCollider>();
    target->layer = engine::Layers::LightTrigger;
    // The target stays in the beam for both steps, yet one play and one firing are expected: a
    // sensor that keeps holding does not fire the trigger again.
    s.world.Step(2);
    EXPECT_EQ(s.log.Plays(), std::vector<std::string>{"Open"});
    EXPECT_EQ(s.Firings(), std::vector<std::string>{"trg-door On"});
}
