#pragma once
// A small mandala figure for tests: a controller (radius range 1 to 6, complete at length 80) with one
// point under its figure parent, carrying a follower and a pen whose line renderer is a child.

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/line_renderer.h"
#include "game/boot/game_types.h"
#include "game/front-end/mandala/mandala_controller.h"
#include "game/front-end/mandala/mandala_follower.h"
#include "game/front-end/mandala/mandala_layout.h"
#include "game/front-end/mandala/mandala_pen.h"
#include "testkit/test_world.h"

namespace mandala_test {

struct Figure {
    testkit::TestWorld world;
    MandalaController* controller = nullptr;
    engine::GameObject* parent = nullptr;
    MandalaFollower* follower = nullptr;
    MandalaPen* pen = nullptr;
    engine::LineRenderer* line = nullptr;

    explicit Figure(float frameTime = 1.0f / 60.0f) : world(frameTime) {
        RegisterGameTypes();
        controller = world.Spawn<MandalaController>("Mandala");
        controller->maxFollowDistance = 6.0f;
        controller->minFollowDistance = 1.0f;
        controller->completionLength = 80.0f;
        parent = world.Create("MandalaParent", controller->gameObject());
        engine::GameObject* point = world.Create("Point", parent);
        follower = point->AddComponent<MandalaFollower>();
        pen = point->AddComponent<MandalaPen>();
        line = world.Create("Line", point)->AddComponent<engine::LineRenderer>();
        pen->lineRenderer = line;
        pen->mandalaFollower = follower;
        follower->InitWithController(controller);
    }

    /// A layout on the controller, made on first use.
    MandalaLayout& Layout() {
        if (!controller->layout) controller->layout = controller->gameObject()->AddComponent<MandalaLayout>();
        return *controller->layout;
    }
};

/// An input point at a normalised distance and an angle in degrees.
inline MandalaInputPoint Input(float polarDistance, float polarAngle, float lineLength = 0.0f) {
    MandalaInputPoint point;
    point.polarDistance = polarDistance;
    point.polarAngle = polarAngle;
    point.lineLength = lineLength;
    return point;
}

}  // namespace mandala_test
