// The navigation graph's per-frame work: refreshing the dirty faces' camera-space vectors and relinking
// the whole graph through the camera-space grid, on terraced layouts sized by the game's capacities
// (up to the face capacity: seeded mixed terraces of flats, stairs, walkable walls, ladders, closed
// edges and a few off-screen faces, seen in a tilted three-quarter view), and the allocations a steady
// relinking makes (should be none). Beside each zoned case, the same
// layout relinked by brute force (every edge scanning every edge under the same rules), so the
// speed-up of the grid is one ratio in one run. Last, a totem dragged back and forth across the largest
// layout the link pool takes: the frame, with its adjacency scans, and its allocations.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "game/foundation/input/game_touch.h"
#include "game/world/camera/camera_controller.h"
#include "game/world/nav/nav_constants.h"
#include "game/world/nav/nav_edge.h"
#include "game/world/nav/nav_face.h"
#include "game/world/nav/nav_service.h"
#include "testkit/counting_allocator.h"
#include "testkit/game/camera_rig.h"
#include "testkit/game/totem_builder.h"
#include "testkit/test_world.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

/// Looking down at 45 degrees without turning: a wide terrace stays inside the grid's 70 units across.
Quaternion TerraceView() {
    return Quaternion::LookRotation(Vector3(0.0f, -1.0f, 1.0f).normalized(), Vector3::up);
}

/// The terrace view turned a little to the side: the three-quarter view of play.
Quaternion TiltedView() {
    return Quaternion::AngleAxis(20.0f, Vector3::up) * TerraceView();
}

struct Layout {
    int width;        ///< squares per row
    int rows;         ///< rows from front to back
    int rowsPerStep;  ///< rows on one terrace level before the next rises by one unit
};

/// Square patches on random levels, each joined to the patch behind it by stairs or a walkable wall
/// (one level up or down) or a wall of two or three faces with a ladder column.
struct MixedTerraces {
    std::uint32_t seed;
    int patchesAcross;
    int patchesDeep;
    int patchSize;  ///< squares along a patch's side
    int closedEdgeOneIn;
    int offScreenFaces;
};

enum class FaceKind { Flat, Stairs, Ladder };

enum class Motion {
    OneChunkMoved,  ///< one row of squares lifted and lowered every frame, as a dragged mover does
    AllDirty,       ///< every face refreshed every frame, as a view change does
    DepthReversed,  ///< the view turned half round every frame: the insertion sort's worst case
};

/// A camera rig, the navigation service and the faces of a terraced layout.
struct Scene {
    testkit::TestWorld world;
    engine::Transform* movementTarget = nullptr;
    NavService* service = nullptr;
    std::vector<std::unique_ptr<NavFace>> faces;
    std::vector<NavFace*> chunk;
    Vector3 chunkLift{0.0f, 0.5f, 0.0f};
    bool flipped = false;

    Scene(Quaternion view, Vector3 origin) {
        movementTarget =
            testkit::BuildCameraRig(world, {.view = view, .position = origin, .orientationObject = false})
                .movementTarget;
        service = world.Spawn<NavService>("Navigation");
    }

    NavFace* Add(Vector3 position, Quaternion rotation, FaceKind kind = FaceKind::Flat,
                 bool offScreen = false) {
        faces.push_back(std::make_unique<NavFace>(position, rotation, false, offScreen));
        NavFace* face = faces.back().get();
        switch (kind) {
            case FaceKind::Flat:
                face->SetupAsFlat();
                break;
            case FaceKind::Stairs:
                face->SetupAsStairs();
                break;
            case FaceKind::Ladder:
                face->SetupAsLadder();
                break;
        }
        service->RegisterNavFace(face);
        return face;
    }

    void BuildMixedTerraces(const MixedTerraces& layout) {
        std::mt19937 random(layout.seed);
        const auto oneIn = [&random](int n) {
            return static_cast<int>(random() % static_cast<unsigned>(n)) == 0;
        };
        std::vector<int> levels(static_cast<std::size_t>(layout.patchesAcross * layout.patchesDeep));
        for (int& level : levels) level = static_cast<int>(random() % 4u);
        const auto levelOf = [&](int px, int pz) {
            return levels[static_cast<std::size_t>(pz * layout.patchesAcross + px)];
        };
        const int width = layout.patchesAcross * layout.patchSize;
        const int rows = layout.patchesDeep * layout.patchSize;
        const float x0 = -0.5f * static_cast<float>(width - 1);
        const float z0 = -0.5f * static_cast<float>(rows - 1);
        // Up onto -z from the lower patch in front, or down onto +z from the higher patch in front.
        const Quaternion riserUp = Quaternion::AngleAxis(-90.0f, Vector3::right);
        const Quaternion riserDown = Quaternion::AngleAxis(90.0f, Vector3::right);
        int offScreenLeft = layout.offScreenFaces;
        for (int r = 0; r < rows; ++r) {
            const int pz = r / layout.patchSize;
            const float z = z0 + static_cast<float>(r);
            for (int x = 0; x < width; ++x) {
                const int px = x / layout.patchSize;
                const int level = levelOf(px, pz);
                const float px0 = x0 + static_cast<float>(x);
                if (static_cast<int>(faces.size()) >= kNavFaceCapacity) return;
                // The off-screen faces are the front row's first ones: a room out of view.
                const bool offScreen = r == 0 && offScreenLeft-- > 0;
                NavFace* face =
                    Add({px0, static_cast<float>(level), z}, Quaternion::identity, FaceKind::Flat, offScreen);
                for (int e = 0; e < face->EdgeCount(); ++e)
                    if (oneIn(layout.closedEdgeOneIn)) face->Edge(e)->isClosedEdge = true;
                if (pz == 0 || r % layout.patchSize != 0) continue;
                const int front = levelOf(px, pz - 1);
                if (front == level) continue;
                const int low = std::min(front, level);
                const Quaternion riser = level > front ? riserUp : riserDown;
                const int height = std::abs(level - front);
                // One column of each higher wall is a ladder; a one-level step is stairs on odd
                // patches and a walkable wall on even ones.
                const FaceKind kind =
                    height >= 2
                        ? (x % layout.patchSize == layout.patchSize / 2 ? FaceKind::Ladder : FaceKind::Flat)
                        : ((px + pz) % 2 == 1 ? FaceKind::Stairs : FaceKind::Flat);
                for (int k = 0; k < height && static_cast<int>(faces.size()) < kNavFaceCapacity; ++k)
                    Add({px0, static_cast<float>(low + k) + 0.5f, z - 0.5f}, riser, kind);
            }
        }
    }

    /// Squares on terraces rising toward the back, with the riser in front of each step.
    void BuildTerraces(const Layout& layout) {
        const float x0 = -0.5f * static_cast<float>(layout.width - 1);
        const float z0 = -0.5f * static_cast<float>(layout.rows - 1);
        const Quaternion riser = Quaternion::AngleAxis(-90.0f, Vector3::right);  // up onto -z
        for (int r = 0; r < layout.rows; ++r) {
            const float level = static_cast<float>(r / layout.rowsPerStep);
            const float z = z0 + static_cast<float>(r);
            for (int x = 0; x < layout.width; ++x) {
                const float px = x0 + static_cast<float>(x);
                NavFace* face = Add({px, level, z}, Quaternion::identity);
                if (r == layout.rows / 2) chunk.push_back(face);
                if (r > 0 && r % layout.rowsPerStep == 0) Add({px, level - 0.5f, z - 0.5f}, riser);
            }
        }
    }

    /// Ladders (two edges over one point each, seen from above) stacked around one cell: 40 edges at its
    /// four inner corners and 40 next to each of its eight neighbours' sides, so its edge set holds 360.
    void BuildCrowdedCell() {
        constexpr float in = 0.02f;
        const auto stack = [this](float x, float z, int ladders) {
            for (int k = 0; k < ladders; ++k)
                Add({x, 2.0f * static_cast<float>(k), z}, Quaternion::identity, FaceKind::Ladder);
        };
        for (const float x : {in, 0.5f - in})
            for (const float z : {in, 0.5f - in}) stack(x, z, 5);
        const float around[8][2] = {
            {-in, 0.25f}, {0.5f + in, 0.25f}, {0.25f, -in},     {0.25f, 0.5f + in},
            {-in, -in},   {0.5f + in, -in},   {-in, 0.5f + in}, {0.5f + in, 0.5f + in}};
        for (const auto& point : around) stack(point[0], point[1], 20);
    }

    /// The next frame's change of geometry or view.
    void Advance(Motion motion) {
        switch (motion) {
            case Motion::OneChunkMoved:
                for (NavFace* face : chunk) {
                    face->UpdatePositionAndRotation(face->worldPosition + chunkLift, face->worldRotation);
                    face->dirty = true;
                }
                chunkLift = -chunkLift;
                break;
            case Motion::AllDirty:
                service->DirtyAllNavFaces();
                break;
            case Motion::DepthReversed:
                flipped = !flipped;
                movementTarget->SetLocalRotation(
                    flipped ? Quaternion::AngleAxis(180.0f, Vector3::up) * TerraceView() : TerraceView());
                service->DirtyAllNavFaces();
                break;
        }
    }

    void Refresh() { service->UpdateFaceCameraPositionAndEdgeVectors(); }

    /// Every edge in a cell, or the reason the layout is unfit.
    const char* CheckInsideGrid() const {
        for (const NavEdge* edge : service->navEdges())
            if (edge->screenZone == nullptr)
                return "an edge of the layout lies outside the camera-space grid";
        return nullptr;
    }

    /// The same rules in the same order, every edge scanning every registered edge.
    void BruteForceLink() {
        const std::vector<NavEdge*>& all = service->navEdges();
        for (NavEdge* edge : all)
            if (!edge->flatEdgeConnectedDownwards) service->CheckEdgeAgainstSet(edge, all);
    }
};

/// Terraces are seen at 45 degrees; the crowded cell from above, from high enough to see every ladder.
Scene MakeScene(const Layout* layout) {
    if (layout != nullptr) return Scene(TerraceView(), Vector3::zero);
    return Scene(Quaternion::Euler(90.0f, 0.0f, 0.0f), Vector3(0.0f, 100.0f, 0.0f));
}

Scene MakeScene(const MixedTerraces*) {
    return Scene(TiltedView(), Vector3::zero);
}

void ReportGraph(benchmark::State& state, const Scene& scene) {
    state.counters["faces"] = static_cast<double>(scene.service->navFaces().size());
    state.counters["edges"] = static_cast<double>(scene.service->navEdges().size());
    state.counters["links"] = static_cast<double>(scene.service->navLinks().size());
}

void Build(Scene& scene, const Layout* layout) {
    if (layout != nullptr)
        scene.BuildTerraces(*layout);
    else
        scene.BuildCrowdedCell();
}

void Build(Scene& scene, const MixedTerraces* layout) {
    scene.BuildMixedTerraces(*layout);
}

template <class L>
void SetUp(Scene& scene, const L* layout) {
    // Over the pools, a configuration reports its overflow once and stops linking.
    scene.world.log().AllowErrors();
    Build(scene, layout);
    scene.service->DirtyAllNavFaces();
    scene.Refresh();
    scene.service->Reconfigure();
}

template <class L>
void BM_NavRelink(benchmark::State& state, const L* layout, Motion motion) {
    Scene scene = MakeScene(layout);
    SetUp(scene, layout);
    if (const char* unfit = scene.CheckInsideGrid()) {
        state.SkipWithError(unfit);
        return;
    }
    // Warm-up: two frames of the motion, so every list has reached the room it needs.
    for (int i = 0; i < 2; ++i) {
        scene.Advance(motion);
        scene.Refresh();
        scene.service->Reconfigure();
    }
    std::size_t largestSet = 0;
    for (const ScreenZone* zone : scene.service->camNavSpace.usedScreenZones())
        largestSet = std::max(largestSet, zone->edgeSetWithNeighbours().size());

    testkit::AllocationScope allocations;
    std::int64_t relinks = 0;
    for (auto _ : state) {
        scene.Advance(motion);
        scene.Refresh();
        scene.service->Reconfigure();
        ++relinks;
    }
    state.counters["allocs_per_relink"] =
        benchmark::Counter(static_cast<double>(allocations.Count()) / static_cast<double>(relinks));
    state.counters["largest_cell_set"] = static_cast<double>(largestSet);
    ReportGraph(state, scene);
}

template <class L>
void BM_NavRelinkBruteForce(benchmark::State& state, const L* layout, Motion motion) {
    Scene scene = MakeScene(layout);
    SetUp(scene, layout);
    if (const char* unfit = scene.CheckInsideGrid()) {
        state.SkipWithError(unfit);
        return;
    }
    const Vector3 home = scene.movementTarget->localPosition();
    for (auto _ : state) {
        state.PauseTiming();
        scene.Advance(motion);
        // With the view slid far to the side every edge leaves the grid, so the relinking below only
        // sorts by depth (which the slide leaves alone), resets the edges and empties the pools: the
        // brute force's own share of the work.
        scene.movementTarget->SetLocalPosition(home + Vector3(1000.0f, 0.0f, 0.0f));
        scene.service->DirtyAllNavFaces();
        scene.Refresh();
        state.ResumeTiming();
        scene.service->Reconfigure();
        state.PauseTiming();
        scene.movementTarget->SetLocalPosition(home);
        scene.service->DirtyAllNavFaces();
        state.ResumeTiming();
        scene.Refresh();
        scene.BruteForceLink();
    }
    ReportGraph(state, scene);
}

// Terraces: ~580 faces as in normal play; ~2,480 just inside the pools; ~3,950 (15,800 edges) over them.
const Layout kNormalPlay{20, 24, 4};
const Layout kFullPools{40, 50, 4};
const Layout kOverPools{50, 64, 4};
// Mixed terraces at the face capacity (kNavFaceCapacity faces, the last rows cut short): 8 x 12 patches
// of 6 x 6 squares and their risers, one edge in twelve closed, twelve faces off screen.
const MixedTerraces kMixedAtCapacity{.seed = 28u,
                                     .patchesAcross = 8,
                                     .patchesDeep = 12,
                                     .patchSize = 6,
                                     .closedEdgeOneIn = 12,
                                     .offScreenFaces = 12};

/// One frame of a totem dragged continuously along a row of the terraces: the finger is held beyond
/// the row's end, and turned round when the totem comes near it, so every frame is either a frame of a
/// move or a boundary that scans for the next face.
void BM_TotemDraggedAcrossTerraces(benchmark::State& state, const Layout* layout) {
    Scene scene = MakeScene(layout);
    scene.world.log().AllowErrors();
    // The totem's faces take part in the first relinking, as in a level.
    const float x0 = -0.5f * static_cast<float>(layout->width - 1);
    const float z = -0.5f * static_cast<float>(layout->rows - 1) + 1.0f;  // the second row, level 0
    totemtest::TotemParts parts = totemtest::BuildTotem(scene.world, "Totem", {x0 + 4.0f, 0.0f, z});
    scene.BuildTerraces(*layout);
    scene.world.Step();  // the service's start step relinks; the totem sets up on its face
    TotemCharacter* totem = parts.totem;
    if (totem->currentFace() == nullptr) {
        state.SkipWithError("the totem found no face");
        return;
    }
    const engine::Camera* camera =
        scene.movementTarget->gameObject()->GetComponentInChildren<engine::Camera>();
    // The finger goes down on the totem itself: no offset on screen.
    GameTouch touch;
    const engine::Vector3 onTotem = camera->WorldToScreenPoint(totem->transform()->position());
    touch.position = {onTotem.x, onTotem.y};
    totem->TouchBegan(touch);
    const float left = x0 + 2.0f;
    const float right = x0 + static_cast<float>(layout->width) - 3.0f;
    bool goingRight = true;
    std::int64_t moves = 0;
    NavFace* lastFace = totem->currentFace();
    const auto frame = [&] {
        const float x = totem->transform()->position().x;
        if (goingRight && x > right) goingRight = false;
        if (!goingRight && x < left) goingRight = true;
        // The finger beyond the turning point.
        const engine::Vector3 aim =
            camera->WorldToScreenPoint({goingRight ? right + 3.0f : left - 3.0f, 0.0f, z});
        touch.position = {aim.x, aim.y};
        totem->TouchMoved(touch);
        scene.world.Step();
        if (totem->currentFace() != lastFace) {
            lastFace = totem->currentFace();
            ++moves;
        }
    };
    // Warm-up: a whole sweep there and back, so every list has reached its room.
    for (int i = 0; i < 2 * 6 * layout->width; ++i) frame();
    moves = 0;
    testkit::AllocationScope allocations;
    std::int64_t frames = 0;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations.Count()) / static_cast<double>(frames));
    state.counters["faces_per_frame"] =
        benchmark::Counter(static_cast<double>(moves) / static_cast<double>(frames));
    ReportGraph(state, scene);
}

BENCHMARK_CAPTURE(BM_NavRelink, normal_play_one_chunk_moved, &kNormalPlay, Motion::OneChunkMoved)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_NavRelinkBruteForce, normal_play_one_chunk_moved, &kNormalPlay, Motion::OneChunkMoved)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_NavRelink, normal_play_all_dirty, &kNormalPlay, Motion::AllDirty)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_NavRelinkBruteForce, normal_play_all_dirty, &kNormalPlay, Motion::AllDirty)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_NavRelink, full_pools_one_chunk_moved, &kFullPools, Motion::OneChunkMoved)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_NavRelinkBruteForce, full_pools_one_chunk_moved, &kFullPools, Motion::OneChunkMoved)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_NavRelink, over_pools_one_chunk_moved, &kOverPools, Motion::OneChunkMoved)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_NavRelinkBruteForce, over_pools_one_chunk_moved, &kOverPools, Motion::OneChunkMoved)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_NavRelink, normal_play_depth_reversed, &kNormalPlay, Motion::DepthReversed)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_NavRelinkBruteForce, normal_play_depth_reversed, &kNormalPlay, Motion::DepthReversed)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_NavRelink, crowded_cell_all_dirty, static_cast<const Layout*>(nullptr), Motion::AllDirty)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_NavRelinkBruteForce, crowded_cell_all_dirty, static_cast<const Layout*>(nullptr),
                  Motion::AllDirty)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_NavRelink, mixed_terraces_at_capacity_all_dirty, &kMixedAtCapacity, Motion::AllDirty)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_NavRelinkBruteForce, mixed_terraces_at_capacity_all_dirty, &kMixedAtCapacity,
                  Motion::AllDirty)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TotemDraggedAcrossTerraces, full_pools, &kFullPools)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
