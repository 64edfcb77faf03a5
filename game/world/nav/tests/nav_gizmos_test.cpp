/*
 * Checks the debug drawing of the nav classes by letting each draw into the GizmoRecorder and
 * reading back the recorded lines, boxes and spheres. Kinds of drawing are told apart by colour,
 * so the colours are spelt out exactly, alpha included. The recorder and the DebugSettings
 * switches are static and shared: what is drawn piles up until Clear, so a test clears before a
 * further drawing whose items it counts, unless nothing was recorded so far. Service drawings
 * follow the order of the service's face and link lists, which lets items be matched by index.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/vector4.h"
#include "engine/render/gizmo_recorder.h"
#include "engine/scene/engine_types.h"
#include "game/devtools/debug_settings.h"
#include "game/foundation/util/color_util.h"
#include "game/mechanisms/objects/register_objects_types.h"
#include "game/world/geometry/register_geometry_types.h"
#include "game/world/nav/a_star_pathfinder.h"
#include "game/world/nav/nav_blocker_plane.h"
#include "game/world/nav/nav_blocker_volume.h"
#include "game/world/nav/nav_edge.h"
#include "game/world/nav/nav_edge_holder.h"
#include "game/world/nav/nav_edge_link.h"
#include "game/world/nav/nav_face.h"
#include "game/world/nav/nav_face_holder.h"
#include "game/world/nav/register_nav_types.h"
#include "game/world/nav/world_cube.h"
#include "game/world/nav/world_face.h"
#include "testkit/game/nav_test_scene.h"

using namespace navtest;
using engine::Color;
using engine::GameObject;
using engine::Matrix4x4;

namespace {

/// A matrix already set when drawing starts: each drawing must draw under it and leave it in place.
Matrix4x4 OuterMatrix() {
    // A shift of 100 is far larger than any position used here, so a drawing that drops or
    // replaces the outer matrix ends up clearly elsewhere.
    return Matrix4x4::Translate({0, 0, 100});
}

// Keeps the drawing order, so the i-th line found can be matched with the i-th face drawn. The
// colour must be equal in alpha too.
std::vector<engine::GizmoLine> LinesOfColour(const Color& colour) {
    std::vector<engine::GizmoLine> found;
    for (const engine::GizmoLine& line : engine::GizmoRecorder::lines())
        if (line.colour == colour) found.push_back(line);
    return found;
}

// Compares element by element with a tolerance, since a product of matrices may be off in its last
// digits.
void ExpectNearMatrix(const Matrix4x4& expected, const Matrix4x4& actual) {
    for (int col = 0; col < 4; ++col) {
        const engine::Vector4 e = expected.GetColumn(col), a = actual.GetColumn(col);
        EXPECT_NEAR(e.x, a.x, 1e-4f) << "column " << col;
        EXPECT_NEAR(e.y, a.y, 1e-4f) << "column " << col;
        EXPECT_NEAR(e.z, a.z, 1e-4f) << "column " << col;
        EXPECT_NEAR(e.w, a.w, 1e-4f) << "column " << col;
    }
}

/// The box's eight corners in world terms, however it splits its placement between matrix and size.
std::vector<Vector3> WorldCorners(const Matrix4x4& matrix, Vector3 centre, Vector3 size) {
    std::vector<Vector3> corners;
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i choose the side along x, y and z: i = 5 gives (0.5, -0.5, 0.5).
        // Both boxes are walked in this order, so their corners can be compared by index.
        const Vector3 sign((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
        corners.push_back(matrix.MultiplyPoint(centre + Vector3::Scale(size, sign)));
    }
    return corners;
}

}  // namespace

TEST(NavGizmos, PathLinesRunFromEachLeftFaceToTheFaceTheNextStepEnters) {
    NavScene scene;
    RegisterNavTypes();
    RegisterObjectsTypes();
    auto* finder = scene.world.Spawn<AStarPathfinder>("Path Finder");
    std::vector<NavFace*> row;
    // Four touching squares at x 0 to 3, so a path along the row takes one step per square
    // crossed.
    for (int x = 0; x < 4; ++x) row.push_back(scene.Flat({static_cast<float>(x), 0, 0}));
    scene.Relink();
    scene.world.Step();
    const Color yellow(1, 0.92156863f, 0.015686275f, 1);

    finder->PathFromTo(row[0], row[1], 1, 1);
    ASSERT_EQ(finder->lastPath.size(), 1u);
    finder->OnDrawGizmos();
    // As nothing was recorded here, the next drawing can be counted without a Clear.
    EXPECT_TRUE(engine::GizmoRecorder::lines().empty()) << "a single step draws nothing";

    finder->PathFromTo(row[0], row[3], 1, 1);
    ASSERT_EQ(finder->lastPath.size(), 3u);
    finder->OnDrawGizmos();
    const std::vector<engine::GizmoLine>& lines = engine::GizmoRecorder::lines();
    // The three steps are 0 to 1, 1 to 2 and 2 to 3. Each line starts at the face one step leaves
    // and ends at the face the following step enters, giving 0 to 2 and 1 to 3. So n steps draw n
    // - 1 lines, and neighbouring lines overlap.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].from, row[0]->worldPosition);
    EXPECT_EQ(lines[0].to, row[2]->worldPosition);
    EXPECT_EQ(lines[1].from, row[1]->worldPosition);
    EXPECT_EQ(lines[1].to, row[3]->worldPosition);
    for (const engine::GizmoLine& line : lines) EXPECT_EQ(line.colour, yellow);
}

// Blockers, world faces and cubes draw one box in their object's frame (the volume without its scale).
TEST(NavGizmos, ObjectBoxesSitUnderTheirObjectAndKeepTheOuterMatrix) {
    testkit::TestWorld world;
    engine::RegisterEngineTypes();
    RegisterNavTypes();
    RegisterObjectsTypes();
    RegisterGeometryTypes();
    const Vector3 position(1, 2, 3);
    // Turned about all three axes and scaled unevenly, so that a dropped scale or a wrong order of
    // rotation and scale moves the corners.
    const Quaternion rotation = Quaternion::Euler(10, 40, 70);
    const Vector3 scale(2, 3, 4);
    const Matrix4x4 posed = Matrix4x4::TRS(position, rotation, scale);
    // The frame for the volume, whose outline follows its object's position and rotation but
    // ignores its scale.
    const Matrix4x4 unscaled = Matrix4x4::TRS(position, rotation, Vector3::one);

    auto* plane = world.Spawn<NavBlockerPlane>("Plane");
    plane->width = 2.5f;
    plane->height = 0.75f;
    auto* volume = world.Spawn<NavBlockerVolume>("Volume");
    volume->size = {1, 2, 5};
    auto* face = world.Spawn<WorldFace>("Face");
    auto* cube = world.Spawn<WorldCube>("Cube");
    // All four get the same pose, so the differences between the cases come from how each one
    // draws.
    for (engine::Behaviour* c : std::vector<engine::Behaviour*>{plane, volume, face, cube}) {
        c->transform()->SetPositionAndRotation(position, rotation);
        c->transform()->SetLocalScale(scale);
    }

    const Color grey(0.9f, 0.9f, 0.9f, 0.5f);
    // Each case holds the frame its box should sit in and the size within that frame. A size of 0
    // along one axis makes the flat shapes: z for the plane, y for the world face.
    const struct {
        const char* label;
        std::function<void()> draw;
        Matrix4x4 frame;
        Vector3 size;
        bool wire;
        Color colour;
    } cases[] = {
        {"plane: filled rectangle in its x-y plane",
         [&] { plane->OnDrawGizmos(); },
         posed,
         {2.5f, 0.75f, 0},
         false,
         Color(1, 0, 0, 0.3f)},
        {"volume: outline of its size, turned but not scaled",
         [&] { volume->OnDrawGizmos(); },
         unscaled,
         {1, 2, 5},
         true,
         Color(1, 0, 0, 1)},
        {"world face: flat unit square", [&] { face->OnDrawGizmos(); }, posed, {1, 0, 1}, false, grey},
        {"world cube: unit box", [&] { cube->OnDrawGizmos(); }, posed, {1, 1, 1}, false, grey},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        engine::GizmoRecorder::Clear();
        // Set anew for each case and compared after the drawing, since a matrix left behind by one
        // drawing would displace whatever is drawn next.
        engine::GizmoRecorder::SetMatrix(OuterMatrix());
        c.draw();
        EXPECT_EQ(engine::GizmoRecorder::matrix(), OuterMatrix());
        ASSERT_EQ(engine::GizmoRecorder::boxes().size(), 1u);
        const engine::GizmoBox& box = engine::GizmoRecorder::boxes()[0];
        // The object's frame is applied first and the outer shift after it, so the outer matrix
        // stands on the left of the product.
        const std::vector<Vector3> expected = WorldCorners(OuterMatrix() * c.frame, Vector3::zero, c.size);
        const std::vector<Vector3> drawn = WorldCorners(box.matrix, box.centre, box.size);
        for (int i = 0; i < 8; ++i) ExpectNear(expected[i], drawn[i], 1e-4f);
        EXPECT_EQ(box.wire, c.wire);
        EXPECT_EQ(box.colour, c.colour);
        EXPECT_TRUE(engine::GizmoRecorder::lines().empty());
    }
}

TEST(NavGizmos, VolumeDrawingRefreshesItsBoxToWhereTheObjectStands) {
    testkit::TestWorld world;
    auto* volume = world.Spawn<NavBlockerVolume>("Volume");
    volume->size = {2, 2, 2};
    world.Step();
    // Moved without a further step, so only the drawing itself can bring the box to the new place.
    volume->transform()->SetPosition({4, 0, 0});

    volume->OnDrawGizmos();
    EXPECT_EQ(volume->bounds().center, Vector3(4, 0, 0));
    // Extents are half the size: 2 / 2 = 1 along each axis.
    EXPECT_EQ(volume->bounds().extents, Vector3::one);
}

TEST(NavGizmos, WorldFaceWhenSelectedMarksItsPositionAndUp) {
    testkit::TestWorld world;
    auto* face = world.Spawn<WorldFace>("Face");
    face->transform()->SetPositionAndRotation({1, 2, 3}, UpToLeft());
    face->OnDrawGizmosSelected();

    const Color blue(0.1f, 0.1f, 0.9f, 0.5f);
    ASSERT_EQ(engine::GizmoRecorder::spheres().size(), 1u);
    EXPECT_EQ(engine::GizmoRecorder::spheres()[0].centre, Vector3(1, 2, 3));
    EXPECT_EQ(engine::GizmoRecorder::spheres()[0].radius, 0.1f);
    EXPECT_EQ(engine::GizmoRecorder::spheres()[0].colour, blue);
    ASSERT_EQ(engine::GizmoRecorder::lines().size(), 1u);
    EXPECT_EQ(engine::GizmoRecorder::lines()[0].from, Vector3(1, 2, 3));
    // UpToLeft turns the object's up to -x, so the line one unit long runs from x 1 to x 0.
    EXPECT_EQ(engine::GizmoRecorder::lines()[0].to, Vector3(0, 2, 3));
    EXPECT_EQ(engine::GizmoRecorder::lines()[0].colour, blue);
}

TEST(NavGizmos, FaceHolderMarkerFadesWithItsFaceAndShowsTheSurfaceBehindItsSwitch) {
    NavScene scene;
    engine::RegisterEngineTypes();
    RegisterNavTypes();
    RegisterObjectsTypes();
    RegisterGeometryTypes();
    GameObject* object = scene.world.Create("Holder");
    // Kept inactive until pose and surface type are set, so the holder makes its face with both in
    // place.
    object->SetActive(false);
    object->transform()->SetPositionAndRotation({2, 1, 0}, UpToRight());
    auto* holder = object->AddComponent<NavFaceHolder>();
    holder->navAudioType = NavFace::NavAudioType::Snow;
    object->SetActive(true);
    ASSERT_NE(holder->navFace(), nullptr);

    // Only the sphere's alpha follows the face's enable flag; the line keeps its alpha of 0.5 in
    // both cases.
    const struct {
        const char* label;
        bool faceEnabled;
        float sphereAlpha;
    } cases[] = {{"enabled face", true, 0.3f}, {"disabled face", false, 0.1f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        engine::GizmoRecorder::Clear();
        holder->navFace()->enable = c.faceEnabled;
        holder->OnDrawGizmos();
        ASSERT_EQ(engine::GizmoRecorder::spheres().size(), 1u);
        EXPECT_EQ(engine::GizmoRecorder::spheres()[0].centre, Vector3(2, 1, 0));
        EXPECT_EQ(engine::GizmoRecorder::spheres()[0].radius, 0.125f);
        EXPECT_EQ(engine::GizmoRecorder::spheres()[0].colour, Color(0.1f, 0.1f, 0.1f, c.sphereAlpha));
        ASSERT_EQ(engine::GizmoRecorder::lines().size(), 1u);
        EXPECT_EQ(engine::GizmoRecorder::lines()[0].from, Vector3(2, 1, 0));
        // The object's up points to +x here, and the line is a quarter unit long: 2 + 0.25.
        EXPECT_EQ(engine::GizmoRecorder::lines()[0].to, Vector3(2.25f, 1, 0));
        EXPECT_EQ(engine::GizmoRecorder::lines()[0].colour, Color(0.1f, 0.1f, 0.1f, 0.5f));
        EXPECT_TRUE(engine::GizmoRecorder::boxes().empty()) << "surface switch off";
    }

    engine::GizmoRecorder::Clear();
    engine::GizmoRecorder::SetMatrix(OuterMatrix());
    // Switched on only after the loop, which expects no boxes.
    DebugSettings::SetNavShowFaceAudioType(true);
    holder->OnDrawGizmos();
    EXPECT_EQ(engine::GizmoRecorder::matrix(), OuterMatrix());
    ASSERT_EQ(engine::GizmoRecorder::boxes().size(), 1u);
    const engine::GizmoBox& surface = engine::GizmoRecorder::boxes()[0];
    ExpectNearMatrix(OuterMatrix() * object->transform()->localToWorldMatrix(), surface.matrix);
    // The offset is in the object's own space, along its up. With up turned to +x, the box is
    // centred at world (2.125, 1, 0) before the outer shift.
    EXPECT_EQ(surface.centre, Vector3(0, 0.125f, 0));
    Color snow = ColorUtil::GetColor(static_cast<int>(NavFace::NavAudioType::Snow));
    // The colour comes from the table entry for the surface type, but its alpha is replaced.
    snow.a = 0.75f;
    EXPECT_EQ(surface.colour, snow);
}

TEST(NavGizmos, EdgeMarkerShowsACubeAndItsForward) {
    // No holder stands above this marker and no edge is made for it, so the drawing must get by
    // with the marker's own transform.
    testkit::TestWorld world;
    auto* marker = world.Spawn<NavEdgeHolder>("Edge");
    marker->transform()->SetPositionAndRotation({0, 1, 0}, Quaternion::LookRotation(Vector3::left));
    marker->OnDrawGizmos();

    const Color faint(0.1f, 0.1f, 0.1f, 0.2f);
    ASSERT_EQ(engine::GizmoRecorder::boxes().size(), 1u);
    const engine::GizmoBox& cube = engine::GizmoRecorder::boxes()[0];
    // The cube is drawn in world terms: its centre is the marker's position, and the marker's
    // rotation does not turn it. Only the line shows the direction.
    EXPECT_EQ(cube.matrix, Matrix4x4::identity);
    EXPECT_EQ(cube.centre, Vector3(0, 1, 0));
    EXPECT_EQ(cube.size, Vector3::one * 0.1f);
    EXPECT_FALSE(cube.wire);
    EXPECT_EQ(cube.colour, faint);
    ASSERT_EQ(engine::GizmoRecorder::lines().size(), 1u);
    // The marker looks left, so its forward line of 0.25 ends at x -0.25.
    EXPECT_EQ(engine::GizmoRecorder::lines()[0].to, Vector3(-0.25f, 1, 0));
    EXPECT_EQ(engine::GizmoRecorder::lines()[0].colour, faint);
}

namespace {

/// Two squares side by side (a flat link) and an outer corner (an orientation-change link) far from them.
struct GraphScene : NavScene {
    // Members are initialised in this order, so left is registered first and its edge 0 is the
    // first edge drawn; the tests use index 0 for it.
    NavFace* left = Flat({0, 0, 0});
    NavFace* right = Flat({1, 0, 0});
    NavFace* top = Flat({5, 0.5f, 0});
    // The top's edge toward -x is at (4.5, 0.5, 0), and this face, turned to look left, has its
    // upper edge there too, apart from the shift of 0.1 along IsoForward. The edges are linked
    // although they do not quite meet in world space.
    NavFace* side = Flat(Vector3(4.5f, 0, 0) + IsoForward() * 0.1f, UpToLeft());

    GraphScene() {
        // This edge is on the outer side of the pair, with no neighbour, so closing it costs no
        // link and gives one edge to tell from the open ones.
        left->Edge(0)->isClosedEdge = true;
        Relink();
    }

    // Counts over the registered faces: four flat faces with four edges each make 16.
    int EdgeCount() const {
        int count = 0;
        for (const NavFace* face : service->navFaces()) count += face->EdgeCount();
        return count;
    }
};

}  // namespace

TEST(NavGizmos, ServiceDrawsFaceUpsEdgesAndLinksByType) {
    GraphScene scene;
    ASSERT_EQ(scene.LinkCount(), 2);
    scene.service->OnDrawGizmos();

    // Only the alpha tells these lines from those of the orientation-change link: 1 here, 0.9
    // there.
    const std::vector<engine::GizmoLine> ups = LinesOfColour(Color(0.9f, 0.9f, 0.1f, 1));
    ASSERT_EQ(ups.size(), 4u);
    for (std::size_t i = 0; i < ups.size(); ++i) {
        const NavFace* face = scene.service->navFaces()[i];
        EXPECT_EQ(ups[i].from, face->worldPosition);
        EXPECT_EQ(ups[i].to, face->worldPosition + face->worldUp * 0.4f);
    }
    const std::vector<engine::GizmoLine> forwards = LinesOfColour(Color(0.6f, 0.6f, 0.6f, 1));
    // One box and one forward line are drawn for each edge.
    ASSERT_EQ(static_cast<int>(forwards.size()), scene.EdgeCount());
    ASSERT_EQ(static_cast<int>(engine::GizmoRecorder::boxes().size()), scene.EdgeCount());
    const NavEdge* first = scene.left->Edge(0);
    EXPECT_EQ(engine::GizmoRecorder::boxes()[0].centre, first->worldPosition);
    EXPECT_EQ(engine::GizmoRecorder::boxes()[0].size, Vector3::one * 0.1f);
    // Forward lines are 0.2 long, half the 0.4 of the faces' up lines.
    EXPECT_EQ(forwards[0].to, first->worldPosition + first->worldForward * 0.2f);
    for (const engine::GizmoBox& box : engine::GizmoRecorder::boxes())
        EXPECT_EQ(box.colour, Color(0.5f, 0.5f, 0.5f, 0.9f));

    const std::vector<engine::GizmoSphere>& spheres = engine::GizmoRecorder::spheres();
    ASSERT_EQ(spheres.size(), 2u);
    bool sawTurn = false, sawFlat = false;
    for (std::size_t i = 0; i < spheres.size(); ++i) {
        // Spheres come in the order of the link list, so sphere i marks the middle of link i.
        const NavEdgeLink* link = scene.service->navLinks()[i];
        const bool turns = HasAny(link->navLinkType, LinkType::OrientationChange);
        (turns ? sawTurn : sawFlat) = true;
        const Color colour = turns ? Color(0.9f, 0.9f, 0.1f, 0.9f) : Color(0.1f, 0.9f, 0.1f, 0.9f);
        EXPECT_EQ(spheres[i].centre, (link->a->worldPosition + link->b->worldPosition) / 2.0f);
        EXPECT_EQ(spheres[i].radius, 0.05f);
        EXPECT_EQ(spheres[i].colour, colour);
        const std::vector<engine::GizmoLine> joins = LinesOfColour(colour);
        // The scene has one link of each type, so exactly one line may have this colour.
        ASSERT_EQ(joins.size(), 1u);
        EXPECT_EQ(joins[0].from, link->a->worldPosition);
        EXPECT_EQ(joins[0].to, link->b->worldPosition);
    }
    // Makes sure both colours were really checked, and not the same one twice.
    EXPECT_TRUE(sawTurn && sawFlat);

    // Last, the grid's outline around the game camera.
    const std::vector<engine::GizmoLine>& all = engine::GizmoRecorder::lines();
    // Checked before the loop below, since the unsigned size less 4 would wrap round on a shorter
    // list.
    ASSERT_GE(all.size(), 4u);
    for (std::size_t i = all.size() - 4; i < all.size(); ++i) EXPECT_EQ(all[i].colour, Color(0, 1, 0, 1));
}

TEST(NavGizmos, ServiceEdgeSwitchesShowOpenClosedAndTheToleranceCircle) {
    GraphScene scene;
    DebugSettings::SetNavShowOpenClosedEdges(true);
    scene.service->OnDrawGizmos();
    const std::vector<engine::GizmoBox>& boxes = engine::GizmoRecorder::boxes();
    ASSERT_EQ(static_cast<int>(boxes.size()), scene.EdgeCount());
    // Box 0 belongs to edge 0 of left, the edge closed in the scene's constructor; the others are
    // open and blue.
    EXPECT_EQ(boxes[0].colour, Color(1, 0, 0, 0.8f));  // the closed edge
    for (std::size_t i = 1; i < boxes.size(); ++i) EXPECT_EQ(boxes[i].colour, Color(0, 0, 1, 0.8f));
    // With the tolerance switch off there is one grey line for each edge, which is the base for
    // the count below.
    EXPECT_TRUE(LinesOfColour(Color(0.6f, 0.6f, 0.6f, 1)).size() == boxes.size()) << "no circles yet";

    engine::GizmoRecorder::Clear();
    // The tolerance is the circle's diameter, so its points lie 0.3 / 2 = 0.15 from the edge's
    // position.
    scene.service->flatSpaceTolerance = 0.3f;
    DebugSettings::SetNavShowConnectionTolerance(true);
    scene.service->OnDrawGizmos();
    // Per edge, its forward line and then the circle's segments, in the forward line's colour.
    const std::vector<engine::GizmoLine> grey = LinesOfColour(Color(0.6f, 0.6f, 0.6f, 1));
    const int perEdge = static_cast<int>(grey.size()) / scene.EdgeCount();
    // The division above drops a remainder; multiplying back shows there was none, so the lines
    // can be split evenly among the edges.
    ASSERT_EQ(perEdge * scene.EdgeCount(), static_cast<int>(grey.size()));
    // One forward line and at least 30 circle segments.
    ASSERT_GE(perEdge, 1 + 30);
    const Vector3 cameraSpaceUp = scene.movementTarget->up();
    const Vector3 centre = scene.left->Edge(0)->worldPosition;
    // The first perEdge lines belong to edge 0 of left. Starting at 1 skips its forward line,
    // which does not lie on the circle.
    for (int i = 1; i < perEdge; ++i) {
        for (const Vector3& p : {grey[i].from, grey[i].to}) {
            EXPECT_NEAR((p - centre).magnitude(), 0.15f, 1e-4f);
            // A zero product with that up vector means the circle lies flat in the plane square to
            // it.
            EXPECT_NEAR(Vector3::Dot(p - centre, cameraSpaceUp), 0.0f, 1e-4f);
        }
    }
    // The last segment has to end exactly where the first began, compared without tolerance.
    EXPECT_EQ(grey[perEdge - 1].to, grey[1].from) << "a closed circle";
}
