/*
 * Checks the A* path finder, its open table and the flood fill path finder on small hand-placed
 * scenes and on seeded random graphs. A scene places its faces, links them with Relink and usually
 * runs one world step before searching; results are read back from the path finder's own lastPath
 * and pathToDestination, which the next search overwrites. For the random runs a slow reference is
 * written out here: a scanning open table, and a literal search built on it. Both sides get the
 * same inputs and must agree on every step, tie-breaks included, so a change to slot reuse, edge
 * order or comparison strictness shows up as a different path.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <utility>
#include <vector>

#include "engine/reflect/type_registry.h"
#include "engine/render/gizmo_recorder.h"
#include "game/mechanisms/objects/register_objects_types.h"
#include "game/world/nav/a_star_pathfinder.h"
#include "game/world/nav/flood_fill_pathfinder.h"
#include "game/world/nav/nav_blocker_volume.h"
#include "game/world/nav/nav_edge.h"
#include "game/world/nav/nav_edge_link.h"
#include "game/world/nav/nav_face.h"
#include "game/world/nav/register_nav_types.h"
#include "testkit/game/nav_test_scene.h"
#include "testkit/game/random_nav_graph.h"

using namespace navtest;

namespace {

/// The three-quarter view's scene with the path finders spawned.
struct PathScene : NavScene {
    AStarPathfinder* astar = nullptr;
    FloodFillPathfinder* flood = nullptr;

    PathScene() {
        RegisterNavTypes();
        RegisterObjectsTypes();
        astar = world.Spawn<AStarPathfinder>("Path Finder");
        flood = world.Spawn<FloodFillPathfinder>("Flood Fill");
    }

    /// Flats along +x at height 0, each linked to the next by a flat link through edges 1 and 0.
    std::vector<NavFace*> Row(int count, float z = 0.0f) {
        // Only places the faces: the links named above exist once the caller has run Relink.
        // Row(3) puts faces at x = 0, 1 and 2.
        std::vector<NavFace*> row;
        for (int x = 0; x < count; ++x) row.push_back(Flat({static_cast<float>(x), 0.0f, z}));
        return row;
    }
};

/// The faces entered by the last path's steps, in order.
std::vector<NavFace*> EnteredFaces(const AStarPathfinder& astar) {
    // The start face is not in the result, since a step names only the face it enters: a path from
    // A through B to C gives {B, C}, and an empty path gives an empty list.
    std::vector<NavFace*> faces;
    for (const AStarPathfinder::PathStep& step : astar.lastPath)
        faces.push_back(step.destinationEdge->navFace);
    return faces;
}

// The first four are permission masks. A link is refused when its type has a bit the mask lacks,
// so a ladder link of type 8 fails under 7 and passes under 15. Bit 16 is no link type: it makes
// the search ignore blockers, hence 31 = 15 + 16.
constexpr std::int32_t kFlatOnly = 1;
constexpr std::int32_t kNoLadders = 7;
constexpr std::int32_t kAllLinks = 15;
constexpr std::int32_t kIgnoringBlockers = 31;
// The walker's own bit, matched against a blocker's type: 7 & 1 is non-zero and stops it, 2 & 1 is
// zero and does not.
constexpr std::int32_t kNormalWalker = 1;

}  // namespace

TEST(AStarPathfinder, PathOfThreeFacesInARowHasTwoStepsFromEdgeToLinkedEdge) {
    PathScene scene;
    const std::vector<NavFace*> row = scene.Row(3);
    scene.Relink();
    scene.world.Step();
    ASSERT_EQ(AStarPathfinder::Instance(), scene.astar);

    scene.astar->PathFromTo(row[0], row[2], kFlatOnly, kNormalWalker);

    EXPECT_TRUE(scene.astar->pathToDestination);
    ASSERT_EQ(scene.astar->lastPath.size(), 2u);
    EXPECT_EQ(scene.astar->lastPath[0].originEdge, row[0]->Edge(1));
    EXPECT_EQ(scene.astar->lastPath[0].destinationEdge, row[1]->Edge(0));
    EXPECT_EQ(scene.astar->lastPath[1].originEdge, row[1]->Edge(1));
    EXPECT_EQ(scene.astar->lastPath[1].destinationEdge, row[2]->Edge(0));
}

// An empty path alone says nothing about success, so callers need the flag: it is true when no
// search was needed and false when the search ran dry.
TEST(AStarPathfinder, TrivialAndImpossibleSearchesGiveAnEmptyPathWithTheirFlag) {
    struct Case {
        const char* label;
        int start;
        int destination;
        int disabled;  // -1: none
        bool reached;
    };
    // The first two cases end before any search. In the last two a disabled face may be taken from
    // the open table, but no edge of it is followed, so the table empties without the destination
    // having been discovered.
    const Case cases[] = {
        {"start is the destination", 1, 1, -1, true},
        {"disabled destination counts as already there", 0, 2, 2, true},
        {"a disabled start can never be left", 0, 2, 0, false},
        {"the only way passes a disabled face", 0, 2, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        PathScene scene;
        const std::vector<NavFace*> row = scene.Row(3);
        scene.Relink();
        scene.world.Step();
        // A stale result must not survive into the next search.
        scene.astar->PathFromTo(row[0], row[1], kFlatOnly, kNormalWalker);
        ASSERT_EQ(scene.astar->lastPath.size(), 1u);
        // Switched off only after the priming search: with face 0 or 1 already disabled, that
        // search would end without a step and the assertion above would fail.
        if (c.disabled >= 0) row[static_cast<std::size_t>(c.disabled)]->enable = false;

        scene.astar->PathFromTo(row[static_cast<std::size_t>(c.start)],
                                row[static_cast<std::size_t>(c.destination)], kFlatOnly, kNormalWalker);

        EXPECT_TRUE(scene.astar->lastPath.empty());
        EXPECT_EQ(scene.astar->pathToDestination, c.reached);
    }
}

TEST(AStarPathfinder, RoutesAroundADisabledFace) {
    PathScene scene;
    const std::vector<NavFace*> front = scene.Row(3, 0.0f);
    const std::vector<NavFace*> back = scene.Row(3, 1.0f);
    scene.Relink();
    scene.world.Step();
    ASSERT_NE(scene.service->GetLink(front[0]->Edge(2), back[0]->Edge(3)), nullptr)
        << "the rows must be linked across z for a detour to exist";
    // The front row's middle face can still be entered but not left, so the one remaining way is
    // along the back row and over its last face's edge 3 into the front row again.
    front[1]->enable = false;

    scene.astar->PathFromTo(front[0], front[2], kFlatOnly, kNormalWalker);

    EXPECT_TRUE(scene.astar->pathToDestination);
    const std::vector<NavFace*> expected{back[0], back[1], back[2], front[2]};
    EXPECT_EQ(EnteredFaces(*scene.astar), expected);
}

TEST(AStarPathfinder, CrossesALadderLinkOnlyWhenTheMaskAllowsIt) {
    // Both rounds build the same scene, so the mask alone decides the outcome: 8 & ~7 is 8 and
    // refuses the link, 8 & ~15 is 0 and lets it through.
    for (const auto& [mask, reached] : {std::pair{kNoLadders, false}, std::pair{kAllLinks, true}}) {
        SCOPED_TRACE(mask);
        PathScene scene;
        NavFace* floor = scene.Flat({0, 0, 0});
        NavFace* ladder =
            scene.Add(FaceType::Ladder, Vector3(0.5f, 0.5f, 0) + IsoForward() * -0.1f, FacingLeft());
        scene.Relink();
        scene.world.Step();
        // Pins the link's type first; without the link the refused case would pass for the wrong
        // reason.
        ASSERT_EQ(LinkTypeOf(*scene.service, floor->Edge(1), ladder->Edge(1)), 8);

        scene.astar->PathFromTo(floor, ladder, mask, kNormalWalker);

        EXPECT_EQ(scene.astar->pathToDestination, reached);
        EXPECT_EQ(scene.astar->lastPath.size(), reached ? 1u : 0u);
    }
}

TEST(AStarPathfinder, BlockersVetoStepsForTheWalkersTheyStop) {
    struct Case {
        const char* label;
        std::int32_t blockerType;
        std::int32_t permissions;
        bool reached;
    };
    // A step is vetoed when the permissions lack bit 16, the blocker's type shares a bit with the
    // walker and the blocker reports that it blocks the connection. With walker bit 1, type 7
    // matches and type 2 does not; mask 31 skips the blocker test altogether.
    const Case cases[] = {
        {"a blocker of every kind stops a normal walker", 7, kAllLinks, false},
        {"the Blocker bit lets the walker ignore it", 7, kIgnoringBlockers, true},
        {"a crow blocker does not stop a normal walker", 2, kAllLinks, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        PathScene scene;
        // Disabled while the graph links, so the link exists and only the search can refuse it.
        auto* volume = scene.world.Spawn<NavBlockerVolume>("Blocker");
        volume->transform()->SetPosition({1, 0, 0});
        volume->type = c.blockerType;
        volume->SetEnabled(false);
        const std::vector<NavFace*> row = scene.Row(2);
        scene.Relink();
        scene.world.Step();
        // Shows that the link was made, so a failed search below can only come from the veto.
        ASSERT_TRUE(scene.service->LinkExists(row[0]->Edge(1), row[1]->Edge(0)));
        volume->SetEnabled(true);

        scene.astar->PathFromTo(row[0], row[1], c.permissions, kNormalWalker);

        EXPECT_EQ(scene.astar->pathToDestination, c.reached);
    }
}

TEST(AStarPathfinder, SearchesBeforeTheStartStepOrWithoutFacesAreSafe) {
    PathScene scene;
    const std::vector<NavFace*> row = scene.Row(2);
    scene.Relink();
    // No frame has run: the tables are made on demand.
    scene.astar->PathFromTo(row[0], row[1], kFlatOnly, kNormalWalker);
    EXPECT_TRUE(scene.astar->pathToDestination);
    EXPECT_EQ(scene.astar->lastPath.size(), 1u);

    // Announced before the call, because the error is logged while the search runs.
    scene.world.log().ExpectError("without a start or a destination");
    scene.astar->PathFromTo(nullptr, row[1], kFlatOnly, kNormalWalker);
    EXPECT_FALSE(scene.astar->pathToDestination);
    // The one-step path of the search above must not be left behind by a call that is rejected.
    EXPECT_TRUE(scene.astar->lastPath.empty());
}

TEST(AStarPathfinder, IsNamedInSceneDataAndItsInstanceIsClearedOnDestruction) {
    PathScene scene;
    EXPECT_NE(engine::TypeRegistry::Find("AStarPathfinder"), nullptr);
    EXPECT_NE(engine::TypeRegistry::Find("FloodFillPathfinder"), nullptr);
    ASSERT_EQ(AStarPathfinder::Instance(), scene.astar);
    engine::Object::Destroy(scene.astar->gameObject());
    // The instance is read only after a whole step, so a destruction that takes effect within the
    // frame has been carried out.
    scene.world.Step();
    EXPECT_EQ(AStarPathfinder::Instance(), nullptr);
}

// Costs are never relaxed, so of two equally good routes the neighbour that entered the open table first
// (through the earlier edge) decides the path.
TEST(AStarPathfinder, OfTwoEqualRoutesTheFirstDiscoveredNeighbourWins) {
    PathScene scene;
    NavFace* start = scene.Flat({0, 0, 0});
    NavFace* right = scene.Flat({1, 0, 0});
    NavFace* back = scene.Flat({0, 0, 1});
    NavFace* corner = scene.Flat({1, 0, 1});
    scene.Relink();
    scene.world.Step();
    // Together with the next check this proves that the second route exists; otherwise the
    // expected path would follow from a missing link and not from the tie.
    ASSERT_NE(scene.service->GetLink(start->Edge(2), back->Edge(3)), nullptr);
    ASSERT_NE(scene.service->GetLink(back->Edge(1), corner->Edge(0)), nullptr);

    scene.astar->PathFromTo(start, corner, kFlatOnly, kNormalWalker);

    // Both neighbours rank 1 + 1 = 2. The start's removal frees slot 0, which the face behind edge
    // 1 takes; the face behind edge 2 goes to slot 1. The earlier slot wins, and the corner then
    // keeps the step that first reached it.
    EXPECT_EQ(EnteredFaces(*scene.astar), (std::vector<NavFace*>{right, corner}));
}

TEST(AStarPathfinder, OfTwoFacesBehindOneEdgeOnlyTheNearerToTheCameraIsDiscovered) {
    PathScene scene;
    NavFace* start = scene.Flat({0, 0, 0});
    NavFace* nearer = scene.Flat({0, 1, -1});  // covers `farther` on screen, one unit nearer the camera
    NavFace* farther = scene.Flat({1, 0, 0});
    scene.Relink();
    scene.world.Step();
    ASSERT_NE(scene.service->GetLink(start->Edge(1), nearer->Edge(0)), nullptr);
    ASSERT_NE(scene.service->GetLink(start->Edge(1), farther->Edge(0)), nullptr);

    // All link types are allowed, so the mask cannot be the cause of the failure. Each expansion
    // takes at most one new face per edge, the one with the smallest camera-space z, and a face is
    // expanded only once, so the farther partner does not get a second chance.
    scene.astar->PathFromTo(start, farther, kAllLinks, kNormalWalker);
    EXPECT_FALSE(scene.astar->pathToDestination);
    scene.astar->PathFromTo(start, nearer, kAllLinks, kNormalWalker);
    EXPECT_EQ(EnteredFaces(*scene.astar), std::vector<NavFace*>{nearer});
}

// Equal priorities go to the earliest slot; a new entry takes the most recently freed slot first.
TEST(AStarOpenTable, TiesFollowSlotOrderWithFreedSlotsReusedMostRecentFirst) {
    // The table works on addresses here, so plain faces outside any scene are enough.
    NavFace a, b, c, d, e;
    AStarPathfinder::OpenTable table(4);
    table.Add(&a, 2.0f);
    table.Add(&b, 2.0f);
    table.Add(&c, 2.0f);
    EXPECT_EQ(table.Lowest(nullptr), &a);

    table.Remove(&a);     // frees slot 0
    table.Remove(&c);     // frees slot 2, now the most recent
    table.Add(&d, 2.0f);  // takes slot 2
    // The slots now hold nothing, b and d, all at 2.0, so the earliest occupied one is b's.
    EXPECT_EQ(table.Lowest(nullptr), &b);
    table.Add(&e, 2.0f);  // takes slot 0
    EXPECT_EQ(table.Lowest(nullptr), &e);
    EXPECT_EQ(table.Count(), 3);

    table.Clear();  // forgets the freed slots too
    table.Add(&c, 1.0f);
    table.Add(&a, 1.0f);
    // The fill order is now c before a, the reverse of the first fill, so the winner shows that
    // slots are handed out from the beginning again.
    EXPECT_EQ(table.Lowest(nullptr), &c);
}

TEST(AStarOpenTable, TheStartsUnrankedEntryIsChosenOnlyWhileNothingRanksBelowIt) {
    NavFace start, other;
    AStarPathfinder::OpenTable table(2);
    // The largest float is not strictly below the initial bound, which is the same value, so this
    // entry can only be returned as the fallback.
    table.Add(&start, std::numeric_limits<float>::max());
    EXPECT_EQ(table.Lowest(&start), &start);
    table.Add(&other, 7.0f);
    EXPECT_EQ(table.Lowest(&start), &other);
    // An unranked face left behind the start is still taken, so a search always ends.
    table.Remove(&start);
    table.Remove(&other);
    // NaN compares false with everything and so does not rank either. The fallback is no longer
    // open, which leaves the first open face as the answer.
    table.Add(&other, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(table.Lowest(&start), &other);
}

namespace {

/// The open table as its rule is written: a scan in slot order for the first strictly lowest priority.
class ScanningOpenTable {
  public:
    // Reuses the most recently freed slot, otherwise appends. It does not look for duplicates:
    // callers add a face only while it is not open.
    void Add(NavFace* face, float priority) {
        if (!_free.empty()) {
            _slots[static_cast<std::size_t>(_free.back())] = {face, priority};
            _free.pop_back();
        } else {
            _slots.push_back({face, priority});
        }
    }
    // A face that is not open changes nothing. The face must not be null, because null marks a
    // freed slot.
    void Remove(const NavFace* face) {
        for (std::size_t i = 0; i < _slots.size(); ++i) {
            if (_slots[i].first != face) continue;
            // The slot is emptied and not erased: erasing would shift the later entries and change
            // the order that settles ties.
            _slots[i].first = nullptr;
            _free.push_back(static_cast<int>(i));
            return;
        }
    }
    // Picks in three stages: the lowest ranked entry, else the fallback if it is open, else the
    // first open face. Null comes back only when the table is empty.
    NavFace* Lowest(NavFace* fallback) const {
        NavFace* best = nullptr;
        NavFace* firstOpen = nullptr;
        bool fallbackOpen = false;
        // Entries at the largest float, infinity or NaN are not below this bound and therefore
        // count as unranked.
        float bound = std::numeric_limits<float>::max();
        for (const auto& [face, priority] : _slots) {
            if (face == nullptr) continue;
            if (firstOpen == nullptr) firstOpen = face;
            fallbackOpen = fallbackOpen || face == fallback;
            // Strictly lower, so among equals the earliest slot stays; -0.0 and 0.0 are equal too.
            if (priority < bound) {
                bound = priority;
                best = face;
            }
        }
        if (best != nullptr) return best;
        return fallbackOpen ? fallback : firstOpen;
    }

  private:
    std::vector<std::pair<NavFace*, float>> _slots;
    // Used as a stack: its back is the slot freed last and the next to be filled.
    std::vector<int> _free;
};

}  // namespace

// Seeded random runs with many ties and unranked entries: the table always chooses as the scan does.
TEST(AStarOpenTable, ChoosesExactlyAsAScanInSlotOrderWould) {
    constexpr int kFaces = 24;
    std::vector<NavFace> faces(kFaces);
    // Repeated 2.0 and the two signed zeros force ties; the last three values are unranked and
    // exercise the fallback stages.
    const float priorities[] = {1.0f,
                                2.0f,
                                2.0f,
                                3.0f,
                                -0.0f,
                                0.0f,
                                std::numeric_limits<float>::max(),
                                std::numeric_limits<float>::infinity(),
                                std::numeric_limits<float>::quiet_NaN()};
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        std::uint32_t state = seed;
        auto next = [&state](std::uint32_t bound) {
            // A linear congruential step that wraps at 32 bits, so a seed replays the same run.
            // The low bits of such a sequence repeat quickly, which is why the next line drops
            // eight of them.
            state = state * 1664525u + 1013904223u;
            return (state >> 8) % bound;
        };
        // Far more than four faces can be open at once, so the 4 is no limit on the entries and
        // growth is covered as well.
        AStarPathfinder::OpenTable table(4);
        ScanningOpenTable reference;
        std::vector<bool> open(kFaces, false);
        int count = 0;
        for (int op = 0; op < 400; ++op) {
            // Drawn without regard to whether it is open, so both the fallback stage and the one
            // after it get used.
            NavFace* fallback = &faces[next(kFaces)];
            // Of ten kinds, 0 to 4 add, 5 to 8 take out the lowest and 9 removes an arbitrary
            // face. An empty table forces an add, so the removal of the lowest always has a face
            // to work on.
            const std::uint32_t kind = next(10);
            if (kind < 5 || count == 0) {
                const std::uint32_t f = next(kFaces);
                // Adding an open face again would break the rule of one entry per face. Nothing
                // has changed at this point, so skipping the checks loses nothing.
                if (open[f]) continue;
                const float priority = priorities[next(std::size(priorities))];
                table.Add(&faces[f], priority);
                reference.Add(&faces[f], priority);
                open[f] = true;
                ++count;
            } else if (kind < 9) {  // the search's own pattern: take the lowest out
                NavFace* lowest = reference.Lowest(fallback);
                table.Remove(lowest);
                reference.Remove(lowest);
                // Turns the pointer back into an index; this holds because every entry points into
                // the faces vector, which is not resized.
                open[static_cast<std::size_t>(lowest - faces.data())] = false;
                --count;
            } else {  // any face, open or not
                const std::uint32_t f = next(kFaces);
                table.Remove(&faces[f]);
                reference.Remove(&faces[f]);
                if (open[f]) --count;
                open[f] = false;
            }
            ASSERT_EQ(table.Count(), count);
            ASSERT_EQ(table.Lowest(fallback), reference.Lowest(fallback)) << "operation " << op;
        }
    }
}

namespace {

/// The search exactly as its rule is written, every table a plain map and every lookup a walk: the
/// reference the path finder's constant-cost steps are held to.
class LiteralSearch {
  public:
    std::vector<AStarPathfinder::PathStep> lastPath;
    bool pathToDestination = false;

    // Start and destination must not be null, and the graph must be linked already. The result is
    // left in the two fields above.
    void PathFromTo(const NavService& service, NavFace* start, NavFace* destination, std::int32_t permissions,
                    std::int32_t navBlockerType) {
        lastPath.clear();
        // True until proven otherwise, so the early return for an equal or disabled destination
        // reports success with an empty path.
        pathToDestination = true;
        std::map<const NavFace*, AStarPathfinder::PathStep> stepToReachFace;
        ScanningOpenTable priorities;
        if (start == destination || !destination->enable) return;
        constexpr float kLargest = std::numeric_limits<float>::max();
        priorities.Add(start, kLargest);
        // Doubles as the set of discovered faces: once a face has a cost it is not entered again,
        // even if a cheaper way turns up.
        std::map<const NavFace*, float> costSoFar{{start, 0.0f}};
        int open = 1;
        while (open > 0) {
            NavFace* current = priorities.Lowest(start);
            // The search ends when the destination is the lowest entry, not at the moment it is
            // discovered.
            if (current == destination) break;
            priorities.Remove(current);
            --open;
            for (int i = 0; i < current->EdgeCount(); ++i) {
                NavEdge* a = current->Edge(i);
                // Holds the best partner of this one edge, so an edge contributes at most one new
                // face per expansion.
                NavEdge* candidate = nullptr;
                for (NavEdge* b : a->connectedEdges) {
                    const NavEdgeLink* link = service.GetLink(a, b);
                    if (link == nullptr) continue;
                    bool vetoed = false;
                    if ((permissions & 16) == 0)
                        for (const engine::Ref<NavBlocker>& blocker : service.navBlocker())
                            vetoed =
                                vetoed || (blocker.Get() != nullptr && (blocker->type & navBlockerType) > 0 &&
                                           blocker->IsBlockingConnection(current, b->navFace));
                    if (vetoed) continue;
                    // Any type bit outside the mask refuses the link.
                    if ((static_cast<std::int32_t>(link->navLinkType) & ~permissions) != 0) continue;
                    if (!current->enable) continue;
                    // Checked before the depth comparison, so a discovered partner does not hide
                    // another one behind the same edge.
                    if (costSoFar.contains(b->navFace)) continue;
                    // Strictly nearer, so at equal depth the partner listed first is kept.
                    if (candidate == nullptr ||
                        b->navFace->cameraSpacePosition.z < candidate->navFace->cameraSpacePosition.z)
                        candidate = b;
                }
                if (candidate == nullptr) continue;
                NavFace* next = candidate->navFace;
                // Each step costs 1 whatever its length; straight-line distance to the destination
                // is added only for the priority. In a row of three from the first to the last,
                // the middle face gets cost 1 and priority 1 + 1 = 2.
                const float cost = costSoFar[current] + 1.0f;
                costSoFar[next] = cost;
                priorities.Add(next,
                               cost + Vector3::Distance(next->worldPosition, destination->worldPosition));
                ++open;
                stepToReachFace[next] = {a, candidate};
            }
        }
        // Walks back from the destination through the edge each face was entered by. A destination
        // without a recorded step was not discovered, which is the failure case. The steps are
        // gathered last to first, hence the reversal afterwards.
        for (const NavFace* face = destination; face != start;) {
            const auto found = stepToReachFace.find(face);
            if (found == stepToReachFace.end()) {
                lastPath.clear();
                pathToDestination = false;
                break;
            }
            lastPath.push_back(found->second);
            face = found->second.originEdge->navFace;
        }
        std::reverse(lastPath.begin(), lastPath.end());
    }
};

}  // namespace

// Seeded random graphs with ties, several partners per edge, pairs linked twice, links taken out again,
// disabled faces, every mask and blockers of mixed types: the path finder finds exactly the literal
// search's path.
TEST(AStarPathfinder, FindsExactlyTheLiteralSearchsPathOnRandomGraphs) {
    int reached = 0;
    // Counts every empty path, including those whose flag is true because start and destination
    // are the same or the destination is disabled.
    int failed = 0;
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE(seed);
        PathScene scene;
        RandomNavGraph graph(scene, seed);
        LiteralSearch literal;
        // All queries of a seed share one path finder and one graph, so leftovers of an earlier
        // search would show up as a mismatch.
        for (int query = 0; query < 40; ++query) {
            NavFace* start = graph.RandomFace();
            NavFace* destination = graph.RandomFace();
            const std::int32_t permissions = graph.RandomPermissions();
            const std::int32_t blockerType = graph.RandomBlockerType();

            scene.astar->PathFromTo(start, destination, permissions, blockerType);
            literal.PathFromTo(*scene.service, start, destination, permissions, blockerType);

            ASSERT_EQ(scene.astar->pathToDestination, literal.pathToDestination) << "query " << query;
            // Sizes must match before the loop below indexes both paths.
            ASSERT_EQ(scene.astar->lastPath.size(), literal.lastPath.size()) << "query " << query;
            for (std::size_t i = 0; i < literal.lastPath.size(); ++i) {
                ASSERT_EQ(scene.astar->lastPath[i].originEdge, literal.lastPath[i].originEdge)
                    << "step " << i;
                ASSERT_EQ(scene.astar->lastPath[i].destinationEdge, literal.lastPath[i].destinationEdge) << i;
            }
            (literal.lastPath.empty() ? failed : reached) += 1;
        }
    }
    // The graphs must give both outcomes often, or the comparison shows little.
    EXPECT_GT(reached, 300);
    EXPECT_GT(failed, 300);
}

// The reach a tap's choice marks holds every face a search could discover: outside it no search succeeds.
TEST(AStarPathfinder, NoSearchReachesAFaceOutsideTheMarkedReach) {
    int outside = 0;
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE(seed);
        PathScene scene;
        RandomNavGraph graph(scene, seed);
        for (int query = 0; query < 20; ++query) {
            NavFace* start = graph.RandomFace();
            const std::int32_t permissions = graph.RandomPermissions();
            const std::int32_t blockerType = graph.RandomBlockerType();
            // Opens a new marking pass; the 5 passed below is the bit this query marks and asks
            // about.
            scene.astar->BeginReachPass();
            ASSERT_TRUE(scene.astar->MarkPossiblyReachable(start, permissions, blockerType, 5));
            EXPECT_TRUE(scene.astar->MayReach(start, 5));
            for (NavFace* destination : graph.faces) {
                if (destination == start || scene.astar->MayReach(destination, 5)) continue;
                ++outside;
                scene.astar->PathFromTo(start, destination, permissions, blockerType);
                // The flag is not tested, because a disabled destination gives an empty path with
                // a true flag.
                ASSERT_TRUE(scene.astar->lastPath.empty());
                // Only what was marked on this very graph says no.
                EXPECT_TRUE(scene.astar->MayReach(destination, 4)) << "a bit not marked";
            }
        }
        NavFace* start = graph.RandomFace();
        scene.astar->BeginReachPass();
        // A mask of 0 refuses every link whose type has a bit set, which makes it likely that some
        // face stays unmarked.
        scene.astar->MarkPossiblyReachable(start, 0, 1, 0);
        NavFace* outsideFace = nullptr;
        for (NavFace* face : graph.faces)
            if (!scene.astar->MayReach(face, 0)) outsideFace = face;
        // With every face marked there is no negative answer to watch change, so this seed ends
        // here.
        if (outsideFace == nullptr) continue;
        scene.Relink();  // the graph changes: the marks no longer hold
        // With outdated marks the answer falls back to yes: a needless search costs only time,
        // while a wrong no would hide a path.
        EXPECT_TRUE(scene.astar->MayReach(outsideFace, 0));
    }
    EXPECT_GT(outside, 1000);
}

TEST(FloodFillPathfinder, FollowsAnyLinkAndFindsNothingForAnUnlinkedFace) {
    PathScene scene;
    const std::vector<NavFace*> row = scene.Row(3);
    NavFace* island = scene.Flat({10, 0, 10});
    scene.Relink();
    ASSERT_EQ(FloodFillPathfinder::Instance(), scene.flood);

    scene.flood->PathFromTo(row[0], row[2]);
    // Here lastPath lists faces and includes the start, unlike the A* path of edge pairs; a search
    // from a face to itself therefore gives one face and not none.
    EXPECT_EQ(scene.flood->lastPath, row);

    scene.flood->PathFromTo(row[0], island);
    EXPECT_TRUE(scene.flood->lastPath.empty());

    scene.flood->PathFromTo(row[1], row[1]);
    EXPECT_EQ(scene.flood->lastPath, std::vector<NavFace*>{row[1]});
}

TEST(FloodFillPathfinder, EditorDrawingJoinsTheLastPathsFacesJustAboveThem) {
    PathScene scene;
    const std::vector<NavFace*> row = scene.Row(3);
    scene.Relink();
    scene.flood->PathFromTo(row[0], row[0]);
    // The recorder is shared static state, so lines left by earlier drawing must go before
    // counting.
    engine::GizmoRecorder::Clear();
    scene.flood->OnDrawGizmos();
    EXPECT_TRUE(engine::GizmoRecorder::lines().empty()) << "a one-face path draws nothing";

    scene.flood->PathFromTo(row[0], row[2]);
    scene.flood->OnDrawGizmos();
    // Three faces give two joining lines. The recorder was not cleared again, so this count also
    // relies on the one-face path having drawn nothing.
    ASSERT_EQ(engine::GizmoRecorder::lines().size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const engine::GizmoLine& line = engine::GizmoRecorder::lines()[i];
        // Lines are lifted 0.1 along y from the face positions, and each starts where the one
        // before it ended.
        EXPECT_EQ(line.from, row[i]->worldPosition + Vector3(0, 0.1f, 0));
        EXPECT_EQ(line.to, row[i + 1]->worldPosition + Vector3(0, 0.1f, 0));
        EXPECT_EQ(line.colour, engine::Color(0, 0, 1, 1));
    }
}
