#pragma once
// A small mandala figure for tests: a controller (radius range 1 to 6, complete at length 80) with one
// point under its figure parent, carrying a follower and a pen whose line renderer is a child.

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/line_renderer.h"
#include "game/boot/game_types.h"
#include "game/front-end/mandala/mandala_controller.h"
#include "game/front-end/mandala/mandala_follower.h"
#include "game/front-end/mandala/mandala_layout.h"
#include "game/front-end/mandala/mandala_pen.h"
#include "testkit/game/logic_scene.h"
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

/// A bookmark of a new logic graph (with the sequencer and save services) whose one child is a probe of the
/// same name recording into `log`.
inline GameLogic::Bookmark* RecordedBookmark(testkit::TestWorld& world, logictest::PlayLog& log,
                                             const std::string& name) {
    world.Spawn<GameLogic::SequencerService>("Sequencer Service");
    world.Spawn<GameLogic::SaveService>("Save Service");
    auto* graph = world.Spawn<GameLogic::Sequencer>("Main");
    auto* bookmark = world.Spawn<GameLogic::Bookmark>(name, graph->gameObject());
    auto* probe = world.Spawn<logictest::ProbeNode>(name, graph->gameObject());
    bookmark->SetId("node-" + name);
    probe->SetId("node-" + name + "-probe");
    for (GameLogic::Node* node :
         {static_cast<GameLogic::Node*>(bookmark), static_cast<GameLogic::Node*>(probe)}) {
        node->sequencer = graph;
        graph->nodes.emplace_back(node);
    }
    probe->log = &log;
    logictest::Connect(bookmark, probe);
    for (engine::GameObject* object : {bookmark->gameObject(), probe->gameObject()}) {
        std::vector<GameLogic::Socket*> sockets;
        object->GetComponents(sockets);
        for (GameLogic::Socket* socket : sockets) socket->SetConnectedNodes();
    }
    graph->InitNodes();
    return bookmark;
}

/// An input point at a normalised distance and an angle in degrees.
inline MandalaInputPoint Input(float polarDistance, float polarAngle, float lineLength = 0.0f) {
    MandalaInputPoint point;
    point.polarDistance = polarDistance;
    point.polarAngle = polarAngle;
    point.lineLength = lineLength;
    return point;
}

}  // namespace mandala_test
