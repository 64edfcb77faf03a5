// The path finder on flat floors seen through the three-quarter view, corner to corner and to a face
// walled off from the walker (the search exhausts the floor first). Then tap-to-walk at the face capacity:
// the touch-begin pass (one projection per registered face) and the tap's choice among ~20 candidates,
// each costing a search per character until one reaches it. Each case counts a steady call's allocations.
// The path finder does not expose the faces it searched, so the path's steps are reported instead.
//
// Runs on a shared 15-core 2.6 GHz machine (RelWithDebInfo; spread up to 40%, so ranges of several runs):
//   search 20 x 20: corner to corner 40-55 us, walled off 35-85 us; 48 x 48: 0.4-1.5 ms, 0.4-0.8 ms
//     (the open table is a heap; link lookups are now most of a search)
//   touch-begin, 4,000 faces: 0.15 ms (40 ns a face, the camera's matrices worked out once a pass)
//   tap choice, 19 candidates: reachable 1.2-2.8 ms (1 or 4 characters, 19 searches);
//     walled off 5-8 ms (1 character), 21-32 ms (4 characters, 76 searches)
//   no allocation in any steady search, touch, choice or send

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "game/boot/game_types.h"
#include "game/characters/ai_character.h"
#include "game/characters/base_character_locomotion.h"
#include "game/characters/loco_step.h"
#include "game/world/camera/camera_controller.h"
#include "game/world/nav/a_star_pathfinder.h"
#include "game/world/nav/nav_constants.h"
#include "game/world/nav/nav_face.h"
#include "game/world/nav/nav_input.h"
#include "game/world/nav/nav_service.h"
#include "testkit/counting_allocator.h"
#include "testkit/game/camera_rig.h"
#include "testkit/test_world.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

/// Every link type a walker may cross; blockers still apply.
constexpr std::int32_t kAllLinks = 15;
constexpr std::int32_t kNormalBlockers = 1;
/// The widest square floor whose links (2 w (w - 1)) fit the link pool and whose corners stay inside the
/// camera-space grid's 70 units across in the three-quarter view.
constexpr int kLargestLinkedFloor = 48;
/// The tap scene: characters walk a 40 x 40 floor; an 8 x 8 island lies two units behind it.
constexpr int kTapFloor = 40;
constexpr int kTapIsland = 8;
/// Tap radius (world units) that takes in about 20 floor faces in the three-quarter view.
constexpr float kCrowdedTapRadius = 1.9f;

/// Marks the case failed with the first reason given (the library copies it); it then runs no iterations.
void Fail(benchmark::State& state, const std::string& reason) {
    if (!state.error_occurred()) state.SkipWithError(reason.c_str());
}

double PerCall(const testkit::AllocationScope& allocations, std::int64_t calls) {
    return calls > 0 ? static_cast<double>(allocations.Count()) / static_cast<double>(calls) : 0.0;
}

/// A camera rig looking right, down and away, the navigation service, the path finder and the faces.
struct Scene {
    testkit::TestWorld world;
    engine::Camera* camera = nullptr;
    NavService* service = nullptr;
    AStarPathfinder* astar = nullptr;
    std::vector<std::unique_ptr<NavFace>> faces;

    Scene() {
        InitialiseGameCode();
        const Quaternion view = testkit::IsoView();
        // Far back along the view, so every face lies in front of the camera.
        camera = testkit::BuildCameraRig(world, {.view = view, .position = view * Vector3::forward * -100.0f})
                     .camera;
        service = world.Spawn<NavService>("Navigation");
        astar = world.Spawn<AStarPathfinder>("Path Finder");
    }
    ~Scene() { faces.clear(); }

    NavFace* Flat(Vector3 position) {
        faces.push_back(std::make_unique<NavFace>(position, Quaternion::identity, false, false));
        NavFace* face = faces.back().get();
        face->SetupAsFlat();
        service->RegisterNavFace(face);
        return face;
    }

    /// A square of unit faces at height 0 with its first face at the corner; row-major along +x.
    std::vector<NavFace*> Floor(int width, float x0, float z0) {
        std::vector<NavFace*> floor;
        for (int r = 0; r < width; ++r)
            for (int c = 0; c < width; ++c)
                floor.push_back(Flat({x0 + static_cast<float>(c), 0.0f, z0 + static_cast<float>(r)}));
        return floor;
    }

    /// The start steps, then a full relinking from fresh camera-space positions.
    void Settle() {
        world.Step();
        service->DirtyAllNavFaces();
        service->UpdateFaceCameraPositionAndEdgeVectors();
        service->Reconfigure();
    }

    Vector3 ScreenOf(const NavFace* face) const {
        Vector3 screen = camera->WorldToScreenPoint(face->worldPosition);
        screen.z = 0.0f;
        return screen;
    }

    /// An error line is a fault of the set-up: the case is marked failed with it. The log is emptied so
    /// the capture, outside any test here, has nothing left to report.
    void Finish(benchmark::State& state) {
        state.counters["faces"] = static_cast<double>(service->navFaces().size());
        state.counters["links"] = static_cast<double>(service->navLinks().size());
        const std::vector<std::string> errors = world.log().UnexpectedErrors();
        if (!errors.empty()) Fail(state, "error line: " + errors.front());
        world.log().Clear();
    }
};

std::vector<NavFace*> CentredFloor(Scene& scene, int width) {
    return scene.Floor(width, -0.5f * static_cast<float>(width - 1), -0.5f * static_cast<float>(width - 1));
}

/// range(0): floor width; range(1): 0 searches corner to corner, 1 to a face three units beyond the far
/// corner that is linked to nothing, so the search exhausts the floor.
void BM_PathFromTo(benchmark::State& state) {
    Scene scene;
    const std::vector<NavFace*> floor = CentredFloor(scene, static_cast<int>(state.range(0)));
    const bool walledOff = state.range(1) != 0;
    NavFace* destination = floor.back();
    if (walledOff) destination = scene.Flat(destination->worldPosition + Vector3(3.0f, 0.0f, 3.0f));
    scene.Settle();
    // Warm-up: the tables and the path grow to the floor's size once and keep the room.
    scene.astar->PathFromTo(floor.front(), destination, kAllLinks, kNormalBlockers);
    if (scene.astar->pathToDestination == walledOff) Fail(state, "unexpected search outcome");

    testkit::AllocationScope allocations;
    std::int64_t searches = 0;
    for (auto _ : state) {
        scene.astar->PathFromTo(floor.front(), destination, kAllLinks, kNormalBlockers);
        benchmark::DoNotOptimize(scene.astar->lastPath.data());
        ++searches;
    }
    state.counters["allocs_per_search"] = PerCall(allocations, searches);
    state.counters["path_steps"] = static_cast<double>(scene.astar->lastPath.size());
    scene.Finish(state);
}
BENCHMARK(BM_PathFromTo)
    ->ArgNames({"width", "walled_off"})
    ->ArgsProduct({{20, kLargestLinkedFloor}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

/// A character that only counts the walks it is sent on.
class CountingCharacter : public AICharacter {
  public:
    int navigateCalls = 0;
    void NavigateTo(NavFace*) override { ++navigateCalls; }
};

/// The face capacity registered: the walkers' floor, the island behind it, and unlinked faces two units
/// apart far to the camera's right (outside the camera-space grid) making up the rest. Walkers stand on
/// the floor's corners, away from both tap points.
struct TapScene : Scene {
    NavInput* input = nullptr;
    std::vector<CountingCharacter*> characters;
    NavFace* floorTap = nullptr;
    NavFace* islandTap = nullptr;

    explicit TapScene(int characterCount) {
        input = world.Spawn<NavInput>("Nav Input");
        const std::vector<NavFace*> floor = CentredFloor(*this, kTapFloor);
        const float edge = 0.5f * static_cast<float>(kTapFloor);
        const std::vector<NavFace*> island = Floor(kTapIsland, -0.5f * kTapIsland, edge + 2.5f);
        constexpr int kFillerRow = 48;
        for (int i = 0; static_cast<int>(faces.size()) < kNavFaceCapacity; ++i) {
            const float column = static_cast<float>(i % kFillerRow);
            const float row = static_cast<float>(i / kFillerRow);
            Flat({150.0f + 2.0f * column, 0.0f, -150.0f + 2.0f * row});
        }
        floorTap = floor[(kTapFloor / 2) * kTapFloor + kTapFloor / 2];
        islandTap = island[(kTapIsland / 2) * kTapIsland + kTapIsland / 2];

        NavFace* const corners[] = {floor.front(), floor.back(), floor[kTapFloor - 1],
                                    floor[floor.size() - kTapFloor]};
        for (int i = 0; i < characterCount; ++i) {
            engine::GameObject* object = world.Create("Walker");
            auto* character = object->AddComponent<CountingCharacter>();
            auto* locomotion = object->AddComponent<BaseCharacterLocomotion>();
            locomotion->navPermissions = kAllLinks;
            locomotion->currentStep()->SetStep(corners[i % 4], nullptr, corners[i % 4], nullptr, 0.0f, 0.5f);
            character->baseCharLocomotion = engine::Ref<BaseCharacterLocomotion>(locomotion);
            input->RegisterCharacterForInput(character);
            characters.push_back(character);
        }
        Settle();
    }
};

void BM_TouchBegin(benchmark::State& state) {
    TapScene scene(1);
    const Vector3 tap = scene.ScreenOf(scene.floorTap);
    scene.input->PopulateCandidateFacesForTapPosition(tap);
    testkit::AllocationScope allocations;
    std::int64_t touches = 0;
    for (auto _ : state) {
        scene.input->PopulateCandidateFacesForTapPosition(tap);
        benchmark::DoNotOptimize(scene.input->tapInputCloseFaces().data());
        ++touches;
    }
    state.counters["allocs_per_touch"] = PerCall(allocations, touches);
    state.counters["candidates"] = static_cast<double>(scene.input->tapInputCloseFaces().size());
    scene.Finish(state);
}
BENCHMARK(BM_TouchBegin)->Unit(benchmark::kMicrosecond);

/// range(0): characters; range(1): 1 taps the floor (the first character's search reaches every
/// candidate), 0 taps the island (every candidate x character search fails after exhausting the floor).
void BM_TapChoice(benchmark::State& state) {
    TapScene scene(static_cast<int>(state.range(0)));
    scene.input->faceTapRadius = kCrowdedTapRadius;
    const bool reachable = state.range(1) != 0;
    const Vector3 tap = scene.ScreenOf(reachable ? scene.floorTap : scene.islandTap);
    // Warm-up: the path finder's tables and path grow to the floor once.
    scene.input->PopulateCandidateFacesForTapPosition(tap);
    scene.input->FindBestNavForTap(tap);
    if (scene.input->tapInputAccessibleFaces().empty() == reachable) Fail(state, "unexpected reachability");

    testkit::AllocationScope allocations;
    std::int64_t taps = 0;
    for (auto _ : state) {
        scene.input->PopulateCandidateFacesForTapPosition(tap);
        benchmark::DoNotOptimize(scene.input->FindBestNavForTap(tap));
        ++taps;
    }
    state.counters["allocs_per_tap"] = PerCall(allocations, taps);
    const double candidates = static_cast<double>(scene.input->tapInputCloseFaces().size());
    state.counters["candidates"] = candidates;
    // Searches a choice runs: one per candidate while the first character reaches it, else one per pair.
    state.counters["searches"] = reachable ? candidates : candidates * static_cast<double>(state.range(0));

    // The whole tap twice, to show every character is sent each time and what a steady send allocates
    // (the first send sizes the list the characters are walked from).
    scene.input->BroadcastNavigateToAllCharacters(tap, false);
    testkit::AllocationScope broadcast;
    scene.input->BroadcastNavigateToAllCharacters(tap, false);
    state.counters["allocs_broadcast"] = static_cast<double>(broadcast.Count());
    for (const CountingCharacter* character : scene.characters)
        if (character->navigateCalls != 2) Fail(state, "a character was not sent exactly once a tap");
    scene.Finish(state);
}
BENCHMARK(BM_TapChoice)
    ->ArgNames({"characters", "reachable"})
    ->ArgsProduct({{1, 4}, {1, 0}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
