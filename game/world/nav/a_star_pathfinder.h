#pragma once
// AStarPathfinder: the scene's path finder. Finds a route of steps over the live navigation graph from
// a walker's face to a destination under the walker's permission mask. Every step costs 1 and a face's
// cost is fixed when it is first discovered, so a route is the one the expansion order finds first,
// not necessarily the shortest; callers rely on that order, ties included.
//
// One finder serves every character: each search overwrites lastPath, so callers copy it right away.
// Searches allocate nothing once the tables have grown to the scene's size.

#include <cstdint>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/reflect/type_builder.h"

class NavEdge;
class NavFace;
class NavService;

/// Room the tables are made with: a level's searches seldom discover more.
inline constexpr int kPathStepTableCapacity = 200;
inline constexpr int kPathOpenTableCapacity = 500;
inline constexpr int kPathCapacity = 30;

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
        struct Slot {
            NavFace* face = nullptr;
            float priority = 0.0f;
        };
        /// Unranked entries (at or above the largest float, or NaN) rank as infinity.
        float RankOf(int slot) const;
        /// Lower rank first, then lower slot: the order a scan in slot order would choose in.
        bool Before(int slotA, int slotB) const;
        void SiftUp(std::size_t at);
        void SiftDown(std::size_t at);

        std::vector<Slot> _slots;
        /// Freed slots, the most recent last.
        std::vector<int> _freeSlots;
        /// The open slots as a binary heap in Before order, so the lowest is found without a scan.
        std::vector<int> _heap;
        int _usedSlots = 0;
        int _count = 0;
    };

    /// A map from face to a value, cleared in constant time by a generation stamp, so a search never
    /// walks or frees the previous search's entries.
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

    /// Editor drawing: the last path, when it has more than one step.
    void OnDrawGizmos() const;

    static void RegisterType(engine::TypeBuilder<AStarPathfinder>& builder);

  private:
    void EnsureTables();
    bool IsVetoedByBlocker(const NavService& service, const NavFace* current, const NavFace* next,
                           std::int32_t navBlockerType) const;

    static inline engine::Ref<AStarPathfinder> _instance;

    FaceMap<PathStep> _stepToReachFace;
    OpenTable _priorities;
    FaceMap<float> _costSoFar;
    engine::Ref<NavService> _navServiceReference;
    bool _tablesMade = false;
};
