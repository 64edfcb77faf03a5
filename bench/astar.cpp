// The path finder on flat floors seen through the three-quarter view, corner to corner and to a face
// walled off from the walker (the search exhausts the floor first), and on the largest graph the link
// pool holds (a serpentine corridor of about 4,000 faces seen from above). Beside each search, a general
// graph library's A* (Boost Graph's astar_search, when installed) on the same graph with the same unit
// costs and straight-line heuristic: each of our cases reports "ratio_vs_boost" (our time over its time,
// measured in alternating rounds in the same run) and fails when the two disagree on reachability or
// path length. Then tap-to-walk at the face capacity: the touch-begin pass (one projection per registered
// face) and the tap's choice among ~20 candidates. Then a child separated from its parent: one frame of
// its newer follow behaviour on the tap scene's floor, with 20 marker regions around the parent whose
// marker faces it cannot reach (every region's search fails, then the reachable faces are flooded).
// Then a walk node stuck on the sample level: its walker stands still off a face it cannot reach, so
// every frame of the node asks for the walk again, one failing search over the walker's part of the
// level; beside it, the bare search on the same faces. Each case counts a steady call's allocations.
//
// Results of one run are in bench/results/astar.json, with the machine and its load named there.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#if VARROW_HAVE_BOOST_GRAPH
#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/astar_search.hpp>
#endif

#include "app/host.h"
#include "engine/assets/resources.h"
#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/io/path.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/scene/scene_file.h"
#include "game/boot/game_types.h"
#include "game/characters/ai_character.h"
#include "game/characters/ai_child_follow_parent_behaviour_new.h"
#include "game/characters/ai_walker_character.h"
#include "game/characters/base_character_locomotion.h"
#include "game/characters/child_marker_region.h"
#include "game/characters/loco_step.h"
#include "game/characters/subtracted_character_locomotion.h"
#include "game/logic/nodes/character_nodes.h"
#include "game/world/camera/camera_controller.h"
#include "game/world/nav/a_star_pathfinder.h"
#include "game/world/nav/nav_constants.h"
#include "game/world/nav/nav_edge.h"
#include "game/world/nav/nav_edge_link.h"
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

    explicit Scene(Quaternion view = testkit::IsoView()) {
        InitialiseGameCode();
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

/// The same graph as a general graph library holds it: a vertex per registered face, a directed edge
/// per link a walker of every link type may cross, of cost 1, and the straight-line distance to the goal
/// as the heuristic. Without the library, a stand-in that says so.
class PeerSearch {
  public:
#if VARROW_HAVE_BOOST_GRAPH
    explicit PeerSearch(const NavService& service) : _graph(service.navFaces().size()) {
        const std::vector<NavFace*>& faces = service.navFaces();
        std::unordered_map<const NavFace*, Vertex> index;
        for (std::size_t i = 0; i < faces.size(); ++i) index[faces[i]] = i;
        for (std::size_t i = 0; i < faces.size(); ++i) {
            _positions.push_back(faces[i]->worldPosition);
            if (!faces[i]->enable) continue;
            for (int e = 0; e < faces[i]->EdgeCount(); ++e) {
                const NavEdge* edge = faces[i]->Edge(e);
                for (std::size_t k = 0; k < edge->connectedEdges.size(); ++k) {
                    const NavEdgeLink* link = edge->ConnectedLink(k);
                    const auto target = index.find(edge->connectedEdges[k]->navFace);
                    if (link == nullptr || !link->IsPermissionValid(kAllLinks) || target == index.end())
                        continue;
                    boost::add_edge(i, target->second, 1.0f, _graph);
                }
            }
        }
        _index = std::move(index);
        _predecessors.resize(faces.size());
        _distances.resize(faces.size());
        _costs.resize(faces.size());
    }

    static bool Available() {
        return true;
    }

    /// Steps of the path found, or -1 when the goal is not reached.
    int Search(const NavFace* start, const NavFace* goal) {
        const Vertex from = _index.at(start);
        const Vertex to = _index.at(goal);
        try {
            boost::astar_search(_graph, from, Heuristic(_positions, to),
                                boost::predecessor_map(&_predecessors[0])
                                    .distance_map(&_distances[0])
                                    .rank_map(&_costs[0])
                                    .visitor(GoalVisitor(to)));
        } catch (const FoundGoal&) {
            int steps = 0;
            for (Vertex v = to; v != from; v = _predecessors[v]) ++steps;
            return steps;
        }
        return -1;
    }

  private:
    using Graph = boost::adjacency_list<boost::vecS, boost::vecS, boost::directedS, boost::no_property,
                                        boost::property<boost::edge_weight_t, float>>;
    using Vertex = boost::graph_traits<Graph>::vertex_descriptor;
    struct FoundGoal {};
    class Heuristic : public boost::astar_heuristic<Graph, float> {
      public:
        Heuristic(const std::vector<Vector3>& positions, Vertex goal) : _positions(&positions), _goal(goal) {}
        float operator()(Vertex v) const { return Vector3::Distance((*_positions)[v], (*_positions)[_goal]); }

      private:
        const std::vector<Vector3>* _positions;
        Vertex _goal;
    };
    class GoalVisitor : public boost::default_astar_visitor {
      public:
        explicit GoalVisitor(Vertex goal) : _goal(goal) {}
        template <class G>
        void examine_vertex(Vertex u, const G&) const {
            if (u == _goal) throw FoundGoal();
        }

      private:
        Vertex _goal;
    };

    Graph _graph;
    std::vector<Vector3> _positions;
    std::unordered_map<const NavFace*, Vertex> _index;
    std::vector<Vertex> _predecessors;
    std::vector<float> _distances;
    std::vector<float> _costs;
#else
    explicit PeerSearch(const NavService&) {}
    static bool Available() {
        return false;
    }
    int Search(const NavFace*, const NavFace*) {
        return -1;
    }
#endif
};

/// A serpentine corridor seen from above: rows of faces along x, two units apart, each joined to the next
/// by one face at alternate ends. Its ~4,000 faces and ~4,000 links are the largest graph the link pool
/// holds that the camera-space grid (70 x 125 units) takes in whole.
constexpr int kSerpentineWidth = 63;
constexpr int kSerpentineRows = 62;

std::vector<NavFace*> Serpentine(Scene& scene) {
    std::vector<NavFace*> path;
    const float x0 = -0.5f * static_cast<float>(kSerpentineWidth - 1);
    const float z0 = -static_cast<float>(kSerpentineRows - 1);
    for (int r = 0; r < kSerpentineRows; ++r) {
        const float z = z0 + 2.0f * static_cast<float>(r);
        const bool rightwards = r % 2 == 0;
        for (int c = 0; c < kSerpentineWidth; ++c) {
            const int column = rightwards ? c : kSerpentineWidth - 1 - c;
            path.push_back(scene.Flat({x0 + static_cast<float>(column), 0.0f, z}));
        }
        if (r + 1 < kSerpentineRows)
            path.push_back(scene.Flat({path.back()->worldPosition.x, 0.0f, z + 1.0f}));
    }
    return path;
}

/// Seconds one call of `fn` takes, from enough calls to fill about `budget` seconds.
template <class Fn>
double SecondsPerCall(Fn&& fn, double budget) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point begin = Clock::now();
    std::int64_t calls = 0;
    double elapsed = 0.0;
    do {
        fn();
        ++calls;
        elapsed = std::chrono::duration<double>(Clock::now() - begin).count();
    } while (elapsed < budget);
    return elapsed / static_cast<double>(calls);
}

/// Our search against the peer's on the same graph, in alternating rounds so the machine's load falls on
/// both alike; the two must agree on reachability and path length.
void CompareWithPeer(benchmark::State& state, Scene& scene, NavFace* start, NavFace* destination) {
    if (!PeerSearch::Available()) {
        state.SetLabel("peer left out: Boost Graph not installed (Debian: libboost-graph-dev)");
        return;
    }
    PeerSearch peer(*scene.service);
    const int peerSteps = peer.Search(start, destination);
    scene.astar->PathFromTo(start, destination, kAllLinks, kNormalBlockers);
    const int ourSteps = scene.astar->pathToDestination ? static_cast<int>(scene.astar->lastPath.size()) : -1;
    if (peerSteps != ourSteps) {
        Fail(state, "the peer's search disagrees: " + std::to_string(peerSteps) + " steps against our " +
                        std::to_string(ourSteps) + " (-1: not reached)");
        return;
    }
    double ours = 0.0;
    double theirs = 0.0;
    for (int round = 0; round < 5; ++round) {
        ours += SecondsPerCall(
            [&] { scene.astar->PathFromTo(start, destination, kAllLinks, kNormalBlockers); }, 0.04);
        theirs += SecondsPerCall([&] { benchmark::DoNotOptimize(peer.Search(start, destination)); }, 0.04);
    }
    state.counters["boost_us"] = theirs / 5.0 * 1e6;
    state.counters["ratio_vs_boost"] = ours / theirs;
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
    CompareWithPeer(state, scene, floor.front(), destination);
    scene.Finish(state);
}
BENCHMARK(BM_PathFromTo)
    ->ArgNames({"width", "walled_off"})
    ->ArgsProduct({{20, kLargestLinkedFloor}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

/// End to end of the serpentine: the search walks every face.
void BM_PathFromToLargestGraph(benchmark::State& state) {
    Scene scene(Quaternion::Euler(90.0f, 0.0f, 0.0f));
    const std::vector<NavFace*> path = Serpentine(scene);
    scene.Settle();
    scene.astar->PathFromTo(path.front(), path.back(), kAllLinks, kNormalBlockers);
    if (scene.astar->lastPath.size() + 1 != path.size())
        Fail(state, "the serpentine is not linked end to end");

    testkit::AllocationScope allocations;
    std::int64_t searches = 0;
    for (auto _ : state) {
        scene.astar->PathFromTo(path.front(), path.back(), kAllLinks, kNormalBlockers);
        benchmark::DoNotOptimize(scene.astar->lastPath.data());
        ++searches;
    }
    state.counters["allocs_per_search"] = PerCall(allocations, searches);
    state.counters["path_steps"] = static_cast<double>(scene.astar->lastPath.size());
    CompareWithPeer(state, scene, path.front(), path.back());
    scene.Finish(state);
}
BENCHMARK(BM_PathFromToLargestGraph)->Unit(benchmark::kMicrosecond);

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
    // Searches the literal choice runs (one per candidate while the first character reaches it, else one
    // per pair), the work the reach marks spare: unreachable candidates are then never searched.
    state.counters["literal_searches"] =
        reachable ? candidates : candidates * static_cast<double>(state.range(0));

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

/// The child stands at a corner of the 40 x 40 floor; its parent stands on the island behind it, which
/// no link reaches. Twenty marker regions hold the parent's face and mark island faces, so each frame
/// searches a path to the parent, one to each region's marker (all failing after exhausting the floor),
/// floods the floor for the nearest face and searches a path to it.
void BM_SeparatedChildFollow(benchmark::State& state) {
    constexpr int kRegions = 20;
    Scene scene;
    const std::vector<NavFace*> floor = CentredFloor(scene, kTapFloor);
    const float edge = 0.5f * static_cast<float>(kTapFloor);
    const std::vector<NavFace*> island = scene.Floor(kTapIsland, -0.5f * kTapIsland, edge + 2.5f);
    NavFace* parentFace = island[(kTapIsland / 2) * kTapIsland + kTapIsland / 2];

    engine::GameObject* parentObject = scene.world.Create("Parent");
    auto* parentLoco = parentObject->AddComponent<BaseCharacterLocomotion>();
    parentLoco->navPermissions = kAllLinks;
    auto* parent = parentObject->AddComponent<AIWalkerCharacter>();
    parent->useNavInput = false;
    parent->baseCharLocomotion = engine::Ref<BaseCharacterLocomotion>(parentLoco);

    engine::GameObject* childObject = scene.world.Create("Child");
    childObject->transform()->SetPosition(floor.front()->worldPosition);
    auto* childLoco = childObject->AddComponent<SubtractedCharacterLocomotion>();
    childLoco->navPermissions = kAllLinks;
    auto* child = childObject->AddComponent<AIWalkerCharacter>();
    child->useNavInput = false;
    child->baseCharLocomotion = engine::Ref<BaseCharacterLocomotion>(childLoco);

    for (int i = 0; i < kRegions; ++i) {
        engine::GameObject* marker = scene.world.Create("Marker");
        marker->transform()->SetPosition(island[static_cast<std::size_t>(i % kTapIsland)]->worldPosition);
        engine::GameObject* object = scene.world.Create("Region");
        object->transform()->SetPosition(parentFace->worldPosition);
        auto* region = object->AddComponent<ChildMarkerRegion>();
        region->size = {3.0f, 1.0f, 3.0f};
        region->childMarker = engine::Ref<engine::Transform>(marker->transform());
    }
    scene.Settle();
    parentLoco->currentStep()->SetStep(parentFace, nullptr, parentFace, nullptr, 0.0f, 0.5f);

    AIChildFollowParentBehaviourNew follow(child);
    follow.parentCharacter = engine::Ref<AIWalkerCharacter>(parent);
    follow.SetLocomotion(childLoco);
    // Warm-up: the finder's tables, the path and the face lists grow to the floor once.
    follow.Update();
    follow.Update();
    if (follow.followStatus != AIChildFollowParentBehaviourNew::FollowStatus::Separated)
        Fail(state, "the child is not separated");
    if (ChildMarkerRegion::allRegions().size() != static_cast<std::size_t>(kRegions))
        Fail(state, "the regions are not all enabled");

    testkit::AllocationScope allocations;
    std::int64_t frames = 0;
    for (auto _ : state) {
        follow.Update();
        ++frames;
    }
    state.counters["allocs_per_frame"] = PerCall(allocations, frames);
    state.counters["regions"] = kRegions;
    scene.Finish(state);
}
BENCHMARK(BM_SeparatedChildFollow)->Unit(benchmark::kMicrosecond);

/// The sample level loaded as the host loads it; a walk node sends its walker to a face no path from
/// the walker's face reaches (the first such face of the level, else one face added apart from all).
/// The walker stands still off the face, so each of the node's frames asks for the walk again and the
/// search floods every face the walker can reach before it gives up.
void BM_StuckWalkerOnTheSampleLevel(benchmark::State& state) {
    testkit::TestWorld world;
    app::RegisterHostTypes();
    engine::Resources::SetRoot(engine::Path::Combine(VARROW_SOURCE_CONTENT, "resources"));
    if (!engine::SceneFiles::Install(VARROW_SOURCE_CONTENT) ||
        !engine::SceneManager::LoadSceneImmediate("scenes/Sample.json")) {
        Fail(state, "the sample level does not load");
        return;
    }
    world.Step();
    NavService* service = NavService::Instance().Get();
    AStarPathfinder* astar = AStarPathfinder::Instance();
    engine::GameObject* walkerObject = engine::GameObject::Find("Walker");
    AIWalkerCharacter* walker =
        walkerObject != nullptr ? walkerObject->GetComponent<AIWalkerCharacter>() : nullptr;
    BaseCharacterLocomotion* locomotion = walker != nullptr ? walker->baseCharLocomotion.Get() : nullptr;
    NavFace* start = locomotion != nullptr ? locomotion->currentFace() : nullptr;
    if (service == nullptr || astar == nullptr || start == nullptr) {
        Fail(state, "the sample level has no navigation, path finder or placed walker");
        return;
    }

    const std::size_t levelFaces = service->navFaces().size();
    int reachable = 0;
    NavFace* unreachable = nullptr;
    for (NavFace* face : service->navFaces()) {
        astar->PathFromTo(start, face, locomotion->navPermissions, kNormalBlockers);
        if (face == start || astar->pathToDestination)
            ++reachable;
        else if (unreachable == nullptr && face->enable)
            unreachable = face;
    }
    std::unique_ptr<NavFace> apart;
    if (unreachable == nullptr) {
        apart = std::make_unique<NavFace>(Vector3{500.0f, 0.0f, 500.0f}, Quaternion::identity, false, false);
        apart->SetupAsFlat();
        service->RegisterNavFace(apart.get());
        unreachable = apart.get();
    }

    engine::GameObject* target = engine::GameObject::Create("Walk Target");
    target->transform()->SetPosition(unreachable->worldPosition);
    auto* walk = engine::GameObject::Create("Walk")->AddComponent<GameLogic::AutoWalkVeyla>();
    walk->target = engine::Ref<engine::Transform>(target->transform());
    walk->character = engine::Ref<AICharacter>(walker);
    walk->BeginExecute();  // says once that no path was found
    if (walk->closestNavFace != unreachable || walk->status != GameLogic::TaskNode::Status::Running ||
        locomotion->isMoving())
        Fail(state, "the walk node is not stuck on the unreachable face");
    walk->ExecuteTask();  // warm: the finder's tables at the level's size

    testkit::AllocationScope allocations;
    std::int64_t frames = 0;
    for (auto _ : state) {
        walk->ExecuteTask();
        ++frames;
    }
    state.counters["allocs_per_frame"] = PerCall(allocations, frames);
    if (walk->status != GameLogic::TaskNode::Status::Running || locomotion->isMoving())
        Fail(state, "the walker left its face or the node finished");

    // The peer in the same run: the one search each frame asks for, on its own, timed in alternating
    // rounds with the node's frame so the machine's load falls on both alike.
    double frame = 0.0;
    double search = 0.0;
    for (int round = 0; round < 5; ++round) {
        frame += SecondsPerCall([&] { walk->ExecuteTask(); }, 0.04);
        search += SecondsPerCall(
            [&] { astar->PathFromTo(start, unreachable, locomotion->navPermissions, kNormalBlockers); },
            0.04);
    }
    state.counters["node_frame_us"] = frame / 5.0 * 1e6;
    state.counters["search_alone_us"] = search / 5.0 * 1e6;
    state.counters["ratio_vs_search"] = frame / search;
    state.counters["faces"] = static_cast<double>(levelFaces);
    state.counters["reachable_faces"] = reachable;
    state.counters["face_added"] = apart != nullptr ? 1 : 0;

    std::vector<std::string> errors = world.log().UnexpectedErrors();
    std::erase_if(errors, [](const std::string& line) {
        return line.find("Auto Walk failed to find a path") != std::string::npos;
    });
    if (!errors.empty()) Fail(state, "error line: " + errors.front());
    world.log().Clear();
    if (apart != nullptr) service->UnRegisterNavFace(apart.get());
}
BENCHMARK(BM_StuckWalkerOnTheSampleLevel)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
