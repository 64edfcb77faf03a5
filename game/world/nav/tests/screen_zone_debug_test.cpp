// The camera-space grid's overlay: which parts each switch draws, where they land on screen, and the
// editor outline of the covered area.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/gizmo_recorder.h"
#include "engine/render/gl_immediate.h"
#include "engine/render/render_assets.h"
#include "engine/render/shader.h"
#include "game/devtools/debug_settings.h"
#include "game/world/nav/camera_nav_space.h"
#include "testkit/game/nav_test_scene.h"

namespace {

using engine::Color;
using engine::GL;
using engine::GLBatch;
using engine::GLMode;
using engine::Vector2;
using engine::Vector3;
using navtest::NavScene;

// The default screen (1080 x 1920) under an orthographic size of 5: 192 pixels per unit.
constexpr float kScreenWidth = 1080.0f;
constexpr float kScreenHeight = 1920.0f;
constexpr float kPixelsPerUnit = 192.0f;

Vector2 Viewport(float camSpaceX, float camSpaceY) {
    return {(camSpaceX * kPixelsPerUnit + kScreenWidth / 2) / kScreenWidth,
            (camSpaceY * kPixelsPerUnit + kScreenHeight / 2) / kScreenHeight};
}

/// Looking straight down from y = 10, so camera space is world (x, z). Two faces whose facing edges
/// lie 0.04 either side of the cell border at x = 1: their two cells become each other's neighbours
/// and no other cell keeps one. Eight edges in eight cells.
struct OverlayScene {
    NavScene scene{navtest::TopView(), {0, 10, 0}};

    explicit OverlayScene(bool mainCamera = true) {
        if (mainCamera) scene.camera->gameObject()->tag = engine::Camera::kMainCameraTag;
        scene.Flat({0.46f, 0, 0.25f});
        scene.Flat({1.54f, 0, 0.25f});
        scene.Relink();
        GL::Clear();
    }
    CameraNavSpace& space() { return scene.service->camNavSpace; }
};

void SetSwitches(bool grid, bool used, bool neighbours) {
    DebugSettings::SetNavShowScreenZones(grid);
    DebugSettings::SetNavShowUsedZones(used);
    DebugSettings::SetNavShowNeighbourMap(neighbours);
}

void ExpectNear(Vector2 expected, const Vector3& actual) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_EQ(actual.z, 0.0f);
}

/// The batch's quads as (min, max) corners.
std::vector<std::pair<Vector2, Vector2>> Quads(const GLBatch& batch) {
    std::vector<std::pair<Vector2, Vector2>> out;
    for (std::size_t i = 0; i + 3 < batch.vertices.size(); i += 4)
        out.emplace_back(Vector2(batch.vertices[i].position.x, batch.vertices[i].position.y),
                         Vector2(batch.vertices[i + 2].position.x, batch.vertices[i + 2].position.y));
    return out;
}

}  // namespace

TEST(CameraNavSpaceOverlay, EachPartIsDrawnBehindItsSwitchInOrder) {
    const Color grid(0, 1, 0, 1), used(1, 0, 0, 1), edges(0, 1, 0, 0.5f), heat(0.25f, 0.25f, 1, 0.1f);
    struct Part {
        GLMode mode;
        Color colour;
        std::size_t vertices;
    };
    // 141 column lines and 251 row lines; 8 used cells of 4 sides; 8 edge squares; 2 neighbour quads.
    const Part gridLines{GLMode::Lines, grid, 2 * (141 + 251)};
    const Part usedOutlines{GLMode::Lines, used, 8 * 8};
    const Part edgeSquares{GLMode::Quads, edges, 8 * 4};
    const Part heatQuads{GLMode::Quads, heat, 2 * 4};
    const struct {
        const char* name;
        bool grid, used, neighbours;
        std::vector<Part> parts;
    } cases[] = {
        {"all off", false, false, false, {}},
        {"grid", true, false, false, {gridLines}},
        {"used zones", false, true, false, {usedOutlines, edgeSquares}},
        {"neighbour map", false, false, true, {heatQuads}},
        {"all", true, true, true, {gridLines, usedOutlines, edgeSquares, heatQuads}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OverlayScene overlay;
        engine::Shader::Find(engine::Shader::kUnlitColorName);  // the built-in shaders are made on first use
        const std::size_t assetsBefore = engine::RenderAssets::liveCount();
        SetSwitches(c.grid, c.used, c.neighbours);
        overlay.space().RenderDebugGL();

        const auto& batches = GL::batches();
        ASSERT_EQ(batches.size(), c.parts.size());
        for (std::size_t i = 0; i < batches.size(); ++i) {
            EXPECT_EQ(batches[i].mode, c.parts[i].mode);
            EXPECT_EQ(batches[i].vertices.size(), c.parts[i].vertices);
            EXPECT_TRUE(batches[i].ortho);
            EXPECT_EQ(batches[i].materialName, batches[0].materialName);
            for (const engine::GLVertex& v : batches[i].vertices) ASSERT_EQ(v.colour, c.parts[i].colour);
        }
        // The material is made only when something is drawn, and the matrices are left as found.
        EXPECT_EQ(engine::RenderAssets::liveCount(), assetsBefore + (c.parts.empty() ? 0 : 1));
        EXPECT_FALSE(GL::orthoLoaded());
        EXPECT_TRUE(GL::modelMatrix().isIdentity());
    }
}

TEST(CameraNavSpaceOverlay, PartsLandWhereTheCellsAndEdgesAreOnScreen) {
    OverlayScene overlay;
    SetSwitches(true, true, true);
    overlay.space().RenderDebugGL();
    const auto& batches = GL::batches();
    ASSERT_EQ(batches.size(), 4u);

    // Column line 70 and row line 125 run through the screen's centre, across the whole area.
    const GLBatch& gridLines = batches[0];
    ExpectNear(Viewport(0, -62.5f), gridLines.vertices[2 * 70].position);
    ExpectNear(Viewport(0, 62.5f), gridLines.vertices[2 * 70 + 1].position);
    ExpectNear(Viewport(-35, 0), gridLines.vertices[2 * (141 + 125)].position);
    ExpectNear(Viewport(35, 0), gridLines.vertices[2 * (141 + 125) + 1].position);

    // The face's +x edge at (0.96, 0.25) sits in the cell [0.5, 1) x [0, 0.5), alone; cells and their
    // edges' squares come in the used list's order.
    const auto& usedZones = overlay.space().usedScreenZones();
    const auto found = std::find_if(usedZones.begin(), usedZones.end(), [](const ScreenZone* zone) {
        return std::abs(zone->ContainedEdge(0)->worldPosition.x - 0.96f) < 1e-4f;
    });
    ASSERT_NE(found, usedZones.end());
    const std::size_t k = static_cast<std::size_t>(found - usedZones.begin());
    const engine::Rect cell = (*found)->camSpaceRect;
    EXPECT_FLOAT_EQ(cell.x, 0.5f);
    EXPECT_FLOAT_EQ(cell.y, 0.0f);
    const GLBatch& outlines = batches[1];
    // Left side up from min first, then the bottom, right and top sides; max ends the outline.
    ExpectNear(Viewport(0.5f, 0), outlines.vertices[8 * k].position);
    ExpectNear(Viewport(0.5f, 0.5f), outlines.vertices[8 * k + 1].position);
    ExpectNear(Viewport(1.0f, 0), outlines.vertices[8 * k + 3].position);
    ExpectNear(Viewport(1.0f, 0.5f), outlines.vertices[8 * k + 7].position);

    // Each edge's square spans 2 pixels either way of where the main camera shows it.
    const NavEdge* edge = (*found)->ContainedEdge(0);
    const Vector2 at(edge->worldPosition.x * kPixelsPerUnit + kScreenWidth / 2,
                     edge->worldPosition.z * kPixelsPerUnit + kScreenHeight / 2);
    const auto squares = Quads(batches[2]);
    ASSERT_EQ(squares.size(), usedZones.size());
    ExpectNear({(at.x - 2) / kScreenWidth, (at.y - 2) / kScreenHeight},
               {squares[k].first.x, squares[k].first.y, 0});
    ExpectNear({(at.x + 2) / kScreenWidth, (at.y + 2) / kScreenHeight},
               {squares[k].second.x, squares[k].second.y, 0});

    // The two facing cells, [0.5, 1) and [1, 1.5) in x, are each other's neighbours; nothing else is.
    const auto heat = Quads(batches[3]);
    ASSERT_EQ(heat.size(), 2u);
    ExpectNear(Viewport(1.0f, 0), {heat[0].first.x, heat[0].first.y, 0});
    ExpectNear(Viewport(1.5f, 0.5f), {heat[0].second.x, heat[0].second.y, 0});
    ExpectNear(Viewport(0.5f, 0), {heat[1].first.x, heat[1].first.y, 0});
    ExpectNear(Viewport(1.0f, 0.5f), {heat[1].second.x, heat[1].second.y, 0});
}

TEST(CameraNavSpaceOverlay, MissingCamerasGiveOneErrorAndNoDrawing) {
    const struct {
        const char* name;
        bool mainCamera;
        float orthographicSize;
    } cases[] = {{"no main camera", false, 5.0f}, {"flat orthographic size", true, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OverlayScene overlay(c.mainCamera);
        overlay.scene.camera->orthographicSize = c.orthographicSize;
        overlay.scene.world.log().ExpectError("grid overlay needs");
        SetSwitches(true, true, true);
        overlay.space().RenderDebugGL();
        EXPECT_TRUE(GL::batches().empty());
        EXPECT_EQ(overlay.scene.world.log().Count(engine::LogLevel::Error), 1);
    }
}

TEST(CameraNavSpaceOverlay, ItsMaterialIsMadeOnceAndReusedWhileItLives) {
    OverlayScene overlay;
    SetSwitches(true, false, false);
    overlay.space().RenderDebugGL();
    const std::size_t assets = engine::RenderAssets::liveCount();
    overlay.space().RenderDebugGL();
    EXPECT_EQ(engine::RenderAssets::liveCount(), assets);
    ASSERT_EQ(GL::batches().size(), 2u);
    EXPECT_FALSE(GL::batches()[0].materialName.empty());
    EXPECT_EQ(GL::batches()[1].materialName, GL::batches()[0].materialName);
}

TEST(CameraNavSpaceOverlay, EditorOutlineFramesTheCoveredAreaAroundTheGameCamera) {
    OverlayScene overlay;
    const Color callerColour(1, 1, 0, 1);
    const engine::Matrix4x4 callerMatrix = engine::Matrix4x4::Translate({0, 100, 0});
    engine::GizmoRecorder::SetColor(callerColour);
    engine::GizmoRecorder::SetMatrix(callerMatrix);
    overlay.space().DrawScreenZoneGizmo();

    // Looking down from (0, 10, 0): 70 units along x (the camera's right), 125 along z.
    const auto& lines = engine::GizmoRecorder::lines();
    ASSERT_EQ(lines.size(), 4u);
    std::vector<Vector3> corners;
    for (const engine::GizmoLine& line : lines) {
        EXPECT_EQ(line.colour, Color(0, 1, 0, 1));
        corners.push_back(line.from);
    }
    for (const Vector3& expected :
         {Vector3(35, 10, 62.5f), Vector3(-35, 10, 62.5f), Vector3(35, 10, -62.5f), Vector3(-35, 10, -62.5f)})
        EXPECT_NE(std::find(corners.begin(), corners.end(), expected), corners.end())
            << expected.x << "," << expected.z;
    EXPECT_EQ(engine::GizmoRecorder::color(), callerColour);
    EXPECT_EQ(engine::GizmoRecorder::matrix(), callerMatrix);
}

TEST(CameraNavSpaceOverlay, EditorOutlineNeedsAGameCamera) {
    NavScene withoutCamera(navtest::TopView(), {}, navtest::Rig::Absent);
    withoutCamera.service->camNavSpace.DrawScreenZoneGizmo();
    EXPECT_TRUE(engine::GizmoRecorder::lines().empty());
}
