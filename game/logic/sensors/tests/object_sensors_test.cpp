// The sensors that watch objects in space, each working its answer out in its own per-frame step: the
// crow near its perch, tracked objects in any of several boxes, and two objects together for a while.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/logic/sensors/crow_sensor.h"
#include "game/logic/sensors/multi_volume_sensor.h"
#include "game/logic/sensors/proximity_sensor.h"
#include "game/logic/sensors/register_sensors_types.h"
#include "game/logic/sensors/volume_detector.h"
#include "testkit/game/camera_rig.h"
#include "testkit/test_world.h"

using engine::Vector3;
using GameLogic::CrowSensor;
using GameLogic::MultiVolumeSensor;
using GameLogic::ProximitySensor;
using GameLogic::VolumeDetector;

namespace {

// The world member is built before the constructor body runs, so each test gets a world of its own
// with the sensor types registered before it adds a sensor.
struct ObjectSensorScene {
    testkit::TestWorld world;

    ObjectSensorScene() { RegisterSensorsTypes(); }

    engine::Transform* Point(Vector3 at, const std::string& name = "Point") {
        engine::Transform* point = world.Create(name)->transform();
        point->SetPosition(at);
        return point;
    }
    /// Placed before it is set up, as a scene load does.
    template <class S>
    S* Add(Vector3 at, engine::GameObject* parent = nullptr) {
        // The component comes last: whatever a sensor takes from its transform at set-up, as the
        // crow's perch is, must already be the position given here.
        engine::GameObject* object = world.Create("Sensor", parent);
        object->transform()->SetPosition(at);
        return object->AddComponent<S>();
    }
};

}  // namespace

TEST(CrowSensor, HoldsWithinHalfAUnitOfWhereItStoodAtSetUp) {
    ObjectSensorScene s;
    engine::Transform* crow = s.Point({3, 0, 0}, "Crow");
    auto* sensor = s.Add<CrowSensor>({1, 0, 0});
    // The crow stands at x = 3, 2 units from the perch at x = 1, so the first answer must be
    // false.
    sensor->crow = crow;
    // Moving the sensor later does not move the perch.
    sensor->transform()->SetPosition({9, 9, 9});
    s.world.Step();
    EXPECT_FALSE(sensor->AreConditionsMet());

    // Distances from the perch at x = 1: 1.5 is exactly 0.5 away and still holds, 1.51 is just
    // past the limit, and 1.0 is the perch itself. The last row also shows that the sensor holds
    // again after a miss.
    const struct {
        float x;
        bool holds;
    } cases[] = {{1.5f, true}, {1.51f, false}, {1.0f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        crow->SetPosition({c.x, 0, 0});
        // CrowInBounds sees the new position at once, while AreConditionsMet is read only after a
        // step has worked its answer out.
        EXPECT_EQ(sensor->CrowInBounds(), c.holds);
        s.world.Step();
        EXPECT_EQ(sensor->AreConditionsMet(), c.holds);
    }
}

TEST(CrowSensor, WithoutACrowItNeverHoldsAndSaysSoOnce) {
    ObjectSensorScene s;
    // Expected before the sensor exists, so the message is covered whether it comes at set-up or
    // in a step. The second frame below is where a repeat would show.
    s.world.log().ExpectError("CrowSensor has no crow");
    auto* sensor = s.Add<CrowSensor>({0, 0, 0});
    s.world.Step(2);
    EXPECT_FALSE(sensor->AreConditionsMet());
}

TEST(VolumeDetector, AnyPresentTargetInsideOrWhenAllMustBeEveryPresentOneAndAtLeastOne) {
    enum Target { Inside, Outside, Missing };
    // A missing target is left out, not counted as outside: inside, missing, inside still holds
    // when all must be in. A list with nothing present holds in neither mode.
    const struct {
        const char* label;
        std::vector<Target> targets;
        bool allMust;
        bool holds;
    } cases[] = {
        {"no targets", {}, false, false},
        {"no targets, all must", {}, true, false},
        {"one inside of two", {Outside, Inside}, false, true},
        {"one inside of two, all must", {Inside, Outside}, true, false},
        {"every present one inside, all must", {Inside, Missing, Inside}, true, true},
        {"every target missing", {Missing, Missing}, false, false},
        {"every target missing, all must", {Missing, Missing}, true, false},
        {"on the boundary", {Outside, Inside}, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ObjectSensorScene s;
        // The box spans x 4 to 6 and y and z -1 to 1. The point (6, 1, -1) is one of its corners
        // and counts as inside, while (5, 1.01, 0) is 0.01 above the top face.
        auto* detector = s.Add<VolumeDetector>({5, 0, 0});
        detector->allObjectsMustBeInBounds = c.allMust;
        for (Target target : c.targets) {
            if (target == Missing) {
                // An empty reference takes a place in the list but has no transform behind it,
                // which is the case IsObjectInBounds has to skip.
                detector->targetObjects.emplace_back();
                continue;
            }
            // Half-extents 1: the first "inside" point is on the boundary.
            const Vector3 at = target == Inside ? Vector3{6, 1, -1} : Vector3{5, 1.01f, 0};
            detector->targetObjects.emplace_back(s.Point(at));
        }
        // The query must come before the look at bounds(), because it rebuilds the box and
        // bounds() only returns the one last built.
        EXPECT_EQ(detector->IsObjectInBounds(), c.holds);
        EXPECT_EQ(detector->bounds().center, (Vector3{5, 0, 0}));
    }
}

TEST(MultiVolumeSensor, ItsDetectorsShareItsTargetListAndAnyOfThemHolding) {
    ObjectSensorScene s;
    auto* sensor = s.Add<MultiVolumeSensor>({0, 0, 0});
    // One detector sits on the sensor's own object and the other on a child, so the sensor has to
    // find them in both places.
    VolumeDetector* near = sensor->gameObject()->AddComponent<VolumeDetector>();
    auto* far = s.Add<VolumeDetector>({10, 0, 0}, sensor->gameObject());
    far->targetObjects.emplace_back(s.Point({20, 0, 0}, "Own target"));
    // Already inside the far box, but in neither list yet, so the first answer is false.
    engine::Transform* tracked = s.Point({10, 0.5f, 0}, "Tracked");
    s.world.Step();
    ASSERT_EQ(sensor->_volumeDetectors.size(), 2u);
    EXPECT_FALSE(sensor->AreConditionsMet());

    // Added after the start step, to the sensor's list: both detectors read it.
    sensor->targetObjects.emplace_back(tracked);
    // Addresses are compared, not contents: a copy of the list taken at the start step would miss
    // the entry just added.
    EXPECT_EQ(&near->TargetObjects(), &sensor->targetObjects);
    EXPECT_EQ(&far->TargetObjects(), &sensor->targetObjects);
    s.world.Step();
    EXPECT_TRUE(sensor->AreConditionsMet());
    // This point is in the near box only, as the earlier one was in the far box only, so either
    // detector is enough by itself. The next point, x = 5, lies in the gap between x = 1 and x =
    // 9.
    tracked->SetPosition({0, 0, 0.9f});
    s.world.Step();
    EXPECT_TRUE(sensor->AreConditionsMet());
    tracked->SetPosition({5, 0, 0});
    s.world.Step();
    EXPECT_FALSE(sensor->AreConditionsMet());
}

TEST(MultiVolumeSensor, WithoutADetectorItNeverHoldsAndSaysSoOnce) {
    ObjectSensorScene s;
    s.world.log().ExpectError("MultiVolumeSensor has no VolumeDetector");
    auto* sensor = s.Add<MultiVolumeSensor>({0, 0, 0});
    // The target stands right on the sensor, so a false answer comes from having no box and not
    // from having no target.
    sensor->targetObjects.emplace_back(s.Point({0, 0, 0}));
    s.world.Step(2);
    EXPECT_FALSE(sensor->AreConditionsMet());
}

TEST(ProximitySensor, HoldsAfterStrictlyMoreThanItsTimeTogetherAndOneFrameApartStartsAgain) {
    ObjectSensorScene s;
    engine::Time::SetFrameTime(0.125f);  // exact in binary: two frames are exactly the wait
    engine::Transform* a = s.Point({0, 0, 0}, "A");
    engine::Transform* b = s.Point({0.099f, 0, 0}, "B");
    auto* sensor = s.Add<ProximitySensor>({0, 0, 0});
    sensor->A = a;
    sensor->B = b;
    sensor->time = 0.25f;

    // Steps one frame at a time and keeps each answer, so an expectation pins the very frame on
    // which the sensor changes. The time gathered carries over from one call to the next.
    const auto heldByFrame = [&](int frames) {
        std::vector<bool> held;
        for (int i = 0; i < frames; ++i) {
            s.world.Step();
            held.push_back(sensor->AreConditionsMet());
        }
        return held;
    };
    // Time together after each frame is 0.125, 0.25, 0.375 and 0.5. The second only equals the
    // wait of 0.25, so the third is the first to hold.
    EXPECT_EQ(heldByFrame(4), (std::vector<bool>{false, false, true, true}));
    b->SetPosition({0.1f, 0, 0});  // at the tolerance: apart
    EXPECT_EQ(heldByFrame(1), (std::vector<bool>{false}));
    // A frame apart clears the time instead of pausing it, so the next run needs its full three
    // frames again.
    EXPECT_EQ(sensor->_timeConditionsAreMet, 0.0f);
    b->SetPosition({0, 0, 0});
    EXPECT_EQ(heldByFrame(3), (std::vector<bool>{false, false, true}));

    // Scaled time: at half speed the same wait takes twice the frames.
    engine::Time::SetTimeScale(0.5f);
    // One frame apart brings the gathered time back to zero before the scaled wait is counted.
    // Each frame then adds 0.0625: four reach exactly 0.25 and the fifth, at 0.3125, passes it.
    b->SetPosition({1, 0, 0});
    heldByFrame(1);
    b->SetPosition({0, 0, 0});
    EXPECT_EQ(heldByFrame(5), (std::vector<bool>{false, false, false, false, true}));
}

TEST(ProximitySensor, InCameraSpaceOnlyTheRigsXAndYCount) {
    ObjectSensorScene s;
    const testkit::CameraRig rig = testkit::BuildCameraRig(s.world);
    rig.controller->transform()->SetRotation(testkit::IsoView());
    // The offsets follow the controller's own axes. Going 5 units along forward leaves its x and y
    // unchanged, while 0.2 along right changes x by more than the 0.1 tolerance.
    const Vector3 depth = rig.controller->transform()->forward() * 5.0f;
    const Vector3 across = rig.controller->transform()->right() * 0.2f;
    engine::Transform* a = s.Point({1, 2, 3}, "A");
    engine::Transform* b = s.Point(Vector3{1, 2, 3} + depth, "B");
    // The first two rows use the same offset, so only the chosen space can change the answer.
    const struct {
        const char* label;
        ProximitySensor::DistanceCalculation space;
        Vector3 bOffset;
        bool together;
    } cases[] = {
        {"apart in depth only, camera space", ProximitySensor::DistanceCalculation::CameraSpace, depth, true},
        {"apart in depth only, world space", ProximitySensor::DistanceCalculation::WorldSpace, depth, false},
        {"apart across the view, camera space", ProximitySensor::DistanceCalculation::CameraSpace,
         depth + across, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        auto* sensor = s.Add<ProximitySensor>({0, 0, 0});
        sensor->A = a;
        sensor->B = b;
        sensor->distanceCalculation = c.space;
        b->SetPosition(Vector3{1, 2, 3} + c.bOffset);
        // Asked directly and without a step, so the wait plays no part in the answer.
        EXPECT_EQ(sensor->AreConditionsMetThisFrame(), c.together);
    }
}

TEST(ProximitySensor, WithoutBothObjectsItNeverHoldsAndSaysSoOnce) {
    ObjectSensorScene s;
    s.world.log().ExpectError("ProximitySensor needs both A and B");
    auto* sensor = s.Add<ProximitySensor>({0, 0, 0});
    sensor->A = s.Point({0, 0, 0});
    // With no wait to serve, the timer cannot be the reason for a false answer; the unset B has to
    // be.
    sensor->time = 0.0f;
    s.world.Step(3);
    EXPECT_FALSE(sensor->AreConditionsMet());
}
