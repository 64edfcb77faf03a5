// The drip controller: which stream flows for the door and the rotator, how streams and troughs move
// towards their targets, and the particles that run with the water.

#include "game/logic/water/drip_water_controller.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/particle_system.h"
#include "game/logic/water/register_water_types.h"
#include "testkit/game/mover_scene.h"

using engine::Vector3;
using GameLogic::DripWaterController;
using MotionType = MoverLimits::MotionType;

namespace {

// One controller with both movers, two streams of two sections each, two troughs and a pair of
// nested particle systems. The tests pose the movers with Set, step the world and read the
// controller's fields.
struct DripScene : MoverScene {
    Mover* rotator = nullptr;
    Mover* door = nullptr;
    engine::Transform* trough1 = nullptr;
    engine::Transform* trough2 = nullptr;
    engine::Transform* stream1 = nullptr;
    engine::Transform* stream2 = nullptr;
    engine::ParticleSystem* particles = nullptr;
    engine::ParticleSystem* childParticles = nullptr;
    DripWaterController* drip = nullptr;

    // The base gets a frame time of 0.1 s, on which every distance per step below depends.
    DripScene() : MoverScene(0.1f) {
        RegisterWaterTypes();
        rotator = AddMover("Rotator", [](Mover& m) {
            m.limits.motionType = MotionType::Rotate;
            // The limits are wider than any pose used here, so no test value is clamped.
            m.SetLimits(-90.0f, 90.0f);
        });
        door = AddMover("Door", [](Mover& m) {
            m.limits.motionType = MotionType::Translate;
            m.SetLimits(-5.0f, 5.0f);
        });
        engine::GameObject* object = world.Create("Drip");
        // Inactive until every reference is assigned, so the controller starts with its wiring
        // complete.
        object->SetActive(false);
        trough1 = world.Create("Trough1")->transform();
        // Trough 1 starts at height 2 and trough 2 at 0, which makes their targets differ. The odd
        // x lets a test see that only y moves.
        trough1->SetLocalPosition({1, 2, 3});
        trough2 = world.Create("Trough2")->transform();
        stream1 = world.Create("Stream1")->transform();
        stream2 = world.Create("Stream2")->transform();
        // The sections are only parented to their stream and not put into the controller's lists,
        // so the tests depend on the controller finding them by itself.
        for (engine::Transform* stream : {stream1, stream2})
            for (int i = 0; i < 2; ++i) world.Create("Section", stream->gameObject());
        particles = world.Spawn<engine::ParticleSystem>("Drops");
        // The spray is a child of the drops but is not in waterParticles, which lets a test tell
        // the two apart.
        childParticles = world.Spawn<engine::ParticleSystem>("Spray", particles->gameObject());
        drip = object->AddComponent<DripWaterController>();
        drip->stream1 = stream1;
        drip->stream2 = stream2;
        drip->stream1Trough = trough1;
        drip->stream2Trough = trough2;
        drip->waterSourceRotator = rotator;
        drip->waterDoor = door;
        drip->waterParticles = {particles};
        object->SetActive(true);
    }

    // Places both movers and puts them to rest, so the steps that follow see the pose that was
    // asked for.
    void Set(float displacement, float angle) {
        door->translator.SetDisplacement(displacement);
        door->translator.ForceRest();
        rotator->rotator.SetRotationToAngle(angle);
        rotator->rotator.ForceRest();
    }
};

}  // namespace

// Both stream limits and the door limit are inclusive. Between 30 and 50 degrees the water is
// enabled, yet neither stream has a target of 1.
TEST(DripWaterController, DoorAndAnglePickTheStreamAtTheirBoundaries) {
    struct Case {
        const char* name;
        float displacement, angle;
        bool enabled;
        int stream;  // 0: neither
    };
    const Case cases[] = {
        {"door at -2, angle 30", -2.0f, 30.0f, true, 1},
        {"door at -1.9", -1.9f, 30.0f, false, 0},
        {"angle 50", -2.0f, 50.0f, true, 2},
        {"angle 40", -2.0f, 40.0f, true, 0},
        {"door past -2, angle below 30", -3.0f, 0.0f, true, 1},
    };
    // A fresh scene per case keeps the progress and trough positions of one case out of the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DripScene s;
        s.Set(c.displacement, c.angle);
        s.world.Step(2);
        EXPECT_EQ(s.drip->_waterEnabled, c.enabled);
        EXPECT_FLOAT_EQ(s.drip->_stream1Dest, c.stream == 1 ? 1.0f : 0.0f);
        EXPECT_FLOAT_EQ(s.drip->_stream2Dest, c.stream == 2 ? 1.0f : 0.0f);
        // The sink is the shift of trough 1, and trough 2 gets its opposite. With stream 1
        // flowing, the targets are 2 - 1.5 = 0.5 and 0 + 1.5 = 1.5; with neither, both are the
        // start heights.
        const float sink = c.stream == 0 ? 0.0f : (c.stream == 1 ? -1.5f : 1.5f);
        EXPECT_FLOAT_EQ(s.drip->_stream1TroughDest.y, 2.0f + sink);
        EXPECT_FLOAT_EQ(s.drip->_stream2TroughDest.y, -sink);
        // The particles follow the door alone, so at 40 degrees they play although no stream
        // flows.
        EXPECT_EQ(s.particles->isPlaying(), c.enabled);
    }
}

TEST(DripWaterController, StreamsAndTroughsMoveAtMostTheirSpeedAndSectionsShowByProgress) {
    DripScene s;
    s.Set(-2.0f, 0.0f);
    s.world.Step(2);
    engine::Transform* section = s.stream1->GetChild(0);

    // Held still, the boundary shows: 0.01 hides the sections, just above shows them scaled in depth.
    s.drip->_animSpeed = 0.0f;
    // The progress is written by hand, and a speed of 0 keeps the step from moving it before the
    // sections are updated.
    s.drip->_stream1Progress = 0.01f;
    s.world.Step();
    EXPECT_FALSE(section->gameObject()->activeSelf());
    s.drip->_stream1Progress = 0.02f;
    s.world.Step();
    EXPECT_TRUE(section->gameObject()->activeSelf());
    // Depth is progress times full depth, 0.02 x 0.8 = 0.016, and the width keeps its scale of 1.
    EXPECT_FLOAT_EQ(section->localScale().z, 0.016f);
    EXPECT_FLOAT_EQ(section->localScale().x, 1.0f);
    EXPECT_FALSE(s.stream2->GetChild(0)->gameObject()->activeSelf());

    // Each step moves progress and troughs by at most speed x frame time.
    s.drip->_animSpeed = 0.1f;
    // One step may cover 0.1 x 0.1 = 0.01, so progress goes from 0.02 to 0.03 and the trough sinks
    // by the same 0.01.
    const float trough1Before = s.trough1->localPosition().y;
    s.world.Step();
    EXPECT_NEAR(s.drip->_stream1Progress, 0.03f, 1e-6f);
    EXPECT_NEAR(s.trough1->localPosition().y, trough1Before - 0.01f, 1e-5f);

    // A fast speed reaches the targets exactly and stays there.
    s.drip->_animSpeed = 100.0f;
    // A step could now cover 10 units, far more than is left, so exact values prove that the
    // movement stops at its target. The second step shows that it does not swing back.
    s.world.Step(2);
    EXPECT_FLOAT_EQ(s.drip->_stream1Progress, 1.0f);
    EXPECT_FLOAT_EQ(section->localScale().z, 0.8f);
    EXPECT_FLOAT_EQ(s.trough1->localPosition().y, 0.5f);
    EXPECT_FLOAT_EQ(s.trough1->localPosition().x, 1.0f);
    EXPECT_FLOAT_EQ(s.trough2->localPosition().y, 1.5f);
}

TEST(DripWaterController, ClosingTheDoorStopsOnlyTheEmissionOfTheListedParticles) {
    DripScene s;
    s.Set(-2.0f, 0.0f);
    s.world.Step(2);
    ASSERT_TRUE(s.particles->isPlaying());
    ASSERT_TRUE(s.childParticles->isPlaying());

    // Displacement 0 is above the opening limit of -2, so the door shuts while the angle still
    // favours stream 1.
    s.Set(0.0f, 0.0f);
    s.world.Step(2);
    EXPECT_FALSE(s.drip->_waterEnabled);
    EXPECT_FALSE(s.particles->isPlaying());
    // Stopping a parent system can also stop its children, so this fails if the controller asks
    // for that.
    EXPECT_TRUE(s.childParticles->isPlaying()) << "its children are left alone";
}
