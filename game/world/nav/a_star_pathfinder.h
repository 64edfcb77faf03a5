#pragma once
// AStarPathfinder: the scene's path finder. Finds a route of steps over the live navigation graph from
// a walker's face to a destination under the walker's permission mask. Every step costs 1 and a face's
// cost is fixed when it is first discovered, so a route is the one the expansion order finds first,
// not necessarily the shortest; callers rely on that order, ties included.
//
// One finder serves every character: each search overwrites lastPath, so callers copy it right away.
// A search reads the graph's shape from compact tables (faces by number; each face's counted edges in
// container order; each edge's partners in list order, with the partner's face number and the link's
// type) made again at the first search after the shape changed (NavEdge::GraphVersion), so each step
// costs the same whatever the graph's size and chases no pointers. What may change without the shape
// changing is read from the faces themselves: enable flags, camera depths, world positions; the
// blockers that apply are gathered once a search. Nothing is allocated once the tables have grown to
// the scene's size.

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
inline constexpr int kPathStepTableCapacity = 200;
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
    /// order, so whatever realises the table must keep it. Each entry carries a number of the caller's.
    class OpenTable {
      public:
        explicit OpenTable(int capacity = 0);
        void Clear();
        void Add(NavFace* face, float priority, std::int32_t number = -1);
        /// Frees the face's slot; nothing when the face is not in the table.
        void Remove(const NavFace* face);
        bool Empty() const { return _count == 0; }
        int Count() const { return _count; }
        /// The entry of strictly lowest priority, the first in slot order among equals; `fallback` while
        /// no entry lies below the largest float and it is still open. Null when empty.
        NavFace* Lowest(NavFace* fallback) const;
        /// The number given with the face Lowest would answer; -1 when empty.
        std::int32_t LowestNumber(NavFace* fallback) const;

      private:
        struct Slot {
            NavFace* face = nullptr;
            std::int32_t number = -1;
        };
        void SiftUp(std::size_t at);
        void SiftDown(std::size_t at);
        void RemoveAt(std::size_t at);
        /// The slot Lowest answers; -1 when empty.
        std::int32_t LowestSlot(NavFace* fallback) const;

        /// Each slot's entry; a free slot holds no face.
        std::vector<Slot> _slots;
        /// Freed slots, the most recent last.
        std::vector<std::int32_t> _freeSlots;
        /// The open slots as a heap of keys ordering by rank, then slot: the order a scan in slot order
        /// would choose in, found without a scan.
        std::vector<std::uint64_t> _heap;
        int _count = 0;
    };

    /// A map from face to a value, cleared in constant time by a generation stamp.
    template <class V>
    class FaceMap {
      public:
        explicit FaceMap(int capacity = 0);
        void Clear();
        /// Null when the face has no entry.
        V* Find(const NavFace* face);
        const V* Find(const NavFace* face) const;
        void Set(const NavFace* face, const V& value);

      private:
        struct Entry {
            const NavFace* face = nullptr;
            std::uint32_t generation = 0;
            V value{};
        };
        std::size_t SlotOf(const NavFace* face) const;
        void Grow();
        std::vector<Entry> _entries;
        std::uint32_t _generation = 1;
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

    /// Starts a new pass of reach marks: every earlier mark is forgotten.
    void BeginReachPass();
    /// Marks with `bit` (0 to 63) every face that some search from `start` under the same mask and
    /// blockers could discover, whatever its destination: the faces reached through every eligible
    /// link, not only through the nearest one per edge that PathFromTo takes. A face left unmarked can
    /// never be reached by PathFromTo from `start` while the graph stays as it is. False, marking
    /// nothing, when it cannot tell: no start, no navigation service, or a bit out of range.
    bool MarkPossiblyReachable(NavFace* start, std::int32_t permissions, std::int32_t navBlockerType,
                               int bit);
    /// False only when the current pass marked `bit` and left the face out; true while the marks may
    /// no longer hold (the graph changed since), so a caller then searches.
    bool MayReach(const NavFace* face, int bit) const;

    /// Editor drawing: the last path, when it has more than one step.
    void OnDrawGizmos() const;

    static void RegisterType(engine::TypeBuilder<AStarPathfinder>& builder);

  private:
    /// One partner of an edge, as the search reads it.
    struct Partner {
        std::int32_t face = -1;      ///< the partner edge's face, by number
        std::int32_t linkType = -1;  ///< the link's type bits; -1 where the service's lookup has no link
        NavEdge* edge = nullptr;
    };

    void EnsureTables();
    /// The service's blockers that apply to the walker, live ones only; none when it ignores them.
    void GatherBlockers(const NavService& service, std::int32_t permissions, std::int32_t navBlockerType);
    bool IsVetoedByBlocker(const NavFace* current, const NavFace* next) const;
    /// Makes the tables again when the graph's shape changed or the service is another.
    void EnsureGraph(const NavService& service);
    /// The face's number, taking it and every face its links reach into the tables when it has none.
    std::int32_t NumberOf(NavFace* face);
    std::int32_t Append(NavFace* face);
    /// Reads the edges and partners of every face from `first` on, numbering partner faces as met.
    void ReadShapeFrom(std::size_t first);

    static inline engine::Ref<AStarPathfinder> _instance;

    OpenTable _priorities;
    std::vector<const NavBlocker*> _applicableBlockers;

    // ---- The graph's shape, in the search's terms ----
    const NavService* _graphService = nullptr;
    std::uint64_t _graphVersion = 0;
    FaceMap<std::int32_t> _numbers;
    std::vector<NavFace*> _faces;
    /// Face f's counted edges are _edges[_firstEdge[f]] to _edges[_firstEdge[f + 1] - 1]; edge slot e's
    /// partners are _partners[_firstPartner[e]] to _partners[_firstPartner[e + 1] - 1].
    std::vector<std::int32_t> _firstEdge;
    std::vector<NavEdge*> _edges;
    /// The face of each edge slot, by number.
    std::vector<std::int32_t> _edgeFace;
    std::vector<std::int32_t> _firstPartner;
    std::vector<Partner> _partners;

    // ---- Per face, by number: the current search's notes and the reach pass's marks ----
    std::vector<std::uint32_t> _discoveredIn;
    std::vector<float> _cost;
    std::vector<std::int32_t> _stepEdge;     ///< the edge slot the face was entered through
    std::vector<std::int32_t> _stepPartner;  ///< the partner slot it was entered by
    std::uint32_t _search = 0;
    std::vector<std::uint64_t> _reachBits;
    std::vector<std::uint32_t> _reachPassOf;
    std::uint32_t _reachPass = 0;
    /// The graph version the pass's marks were made on, and the bits marked on it.
    std::uint64_t _reachVersion = 0;
    std::uint64_t _reachMarkedBits = 0;
    std::vector<std::int32_t> _reachQueue;

    engine::Ref<NavService> _navServiceReference;
    bool _tablesMade = false;
};
