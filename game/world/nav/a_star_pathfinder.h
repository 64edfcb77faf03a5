#pragma once
// AStarPathfinder: the scene's path finder. Finds a route of steps over the live navigation graph from
// a walker's face to a destination under the walker's permission mask. Every step costs 1 and a face's
// cost is fixed when it is first discovered, so a route is the one the expansion order finds first,
// not necessarily the shortest; callers rely on that order, ties included.
//
// One finder serves every character: each search overwrites lastPath, so callers copy it right away.
// Searches allocate nothing once the open table and the path have grown to the scene's size. Each step
// costs the same whatever the graph's size: a face's cost and step are noted on the face itself under
// the search's number, links are read beside the partner edges, and the blockers that apply are
// gathered once a search.

#include <cstdint>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/reflect/type_builder.h"

class NavBlocker;
class NavEdge;
class NavFace;
class NavService;

/// Room the tables are made with: a level's searches seldom discover more.
inline constexpr int kPathOpenTableCapacity = 500;
inline constexpr int kPathCapacity = 30;
inline constexpr int kPathBlockerCapacity = 16;

class AStarPathfinder : public engine::Behaviour {
  public:
    /// The edge by which a face is left and the linked edge, on the next face, by which it is entered.
    struct PathStep {
        NavEdge* originEdge = nullptr;
        NavEdge* destinationEdge = nullptr;
    };

    /// The open table: face to priority. Iterated in slot order; a new entry takes the most recently
    /// freed slot when there is one, else the next unused slot. Ties among equal priorities follow that
    /// order, so whatever realises the table must keep it.
    class OpenTable {
      public:
        explicit OpenTable(int capacity = 0);
        void Clear();
        void Add(NavFace* face, float priority);
        /// Frees the face's slot; nothing when the face is not in the table.
        void Remove(const NavFace* face);
        bool Empty() const { return _count == 0; }
        int Count() const { return _count; }
        /// The entry of strictly lowest priority, the first in slot order among equals; `fallback` while
        /// no entry lies below the largest float and it is still open. Null when empty.
        NavFace* Lowest(NavFace* fallback) const;

      private:
        /// A heap entry carries its rank, so ordering reads no slot.
        struct Entry {
            float rank = 0.0f;
            std::int32_t slot = 0;
        };
        /// Lower rank first, then lower slot: the order a scan in slot order would choose in.
        static bool Before(const Entry& a, const Entry& b) {
            return a.rank < b.rank || (!(b.rank < a.rank) && a.slot < b.slot);
        }
        void SiftUp(std::size_t at);
        void SiftDown(std::size_t at);
        void RemoveAt(std::size_t at);

        /// Each slot's face; null for a free slot.
        std::vector<NavFace*> _faces;
        /// Freed slots, the most recent last.
        std::vector<std::int32_t> _freeSlots;
        /// The open slots as a binary heap in Before order, so the lowest is found without a scan.
        std::vector<Entry> _heap;
        int _count = 0;
    };

    AStarPathfinder();
    ~AStarPathfinder() override;

    /// The scene's path finder; none before its set-up or once it is destroyed.
    static AStarPathfinder* Instance() { return _instance.Get(); }

    /// The steps of the last search, start to destination.
    std::vector<PathStep> lastPath;
    /// The last search reached its destination (or had nothing to do).
    bool pathToDestination = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// Fills lastPath and pathToDestination. `permissions` is the walker's link mask (with Blocker, 16,
    /// it ignores blockers); `navBlockerType` names the blocker kinds that apply to it. A start that is
    /// the destination, or a disabled destination, gives an empty path that counts as reached.
    void PathFromTo(NavFace* start, NavFace* destination, std::int32_t permissions,
                    std::int32_t navBlockerType);

    /// Every face that some search from `start` under the same mask and blockers could discover, whatever
    /// its destination: the faces reached through every eligible link, not only through the nearest one
    /// per edge that PathFromTo takes. A face left out can never be reached by PathFromTo from `start`.
    /// Marks the faces with `bit` (0 to 63) in the current reach pass (see BeginReachPass). False, marking
    /// nothing, when it cannot tell: no start, no navigation service, or a bit out of range.
    bool MarkPossiblyReachable(NavFace* start, std::int32_t permissions, std::int32_t navBlockerType,
                               int bit);
    /// Starts a new pass of reach marks: every earlier mark is forgotten.
    void BeginReachPass();
    /// Whether the current reach pass marked the face with `bit`.
    static bool IsMarkedReachable(const NavFace* face, int bit);

    /// Editor drawing: the last path, when it has more than one step.
    void OnDrawGizmos() const;

    static void RegisterType(engine::TypeBuilder<AStarPathfinder>& builder);

  private:
    void EnsureTables();
    /// The service's blockers that apply to the walker, live ones only; none when it ignores them.
    void GatherBlockers(const NavService& service, std::int32_t permissions, std::int32_t navBlockerType);
    bool IsVetoedByBlocker(const NavFace* current, const NavFace* next) const;

    static inline engine::Ref<AStarPathfinder> _instance;

    OpenTable _priorities;
    std::vector<const NavBlocker*> _applicableBlockers;
    /// Faces waiting to be expanded by MarkPossiblyReachable.
    std::vector<NavFace*> _reachQueue;
    engine::Ref<NavService> _navServiceReference;
    bool _tablesMade = false;
};
