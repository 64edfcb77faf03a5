#pragma once
// NavFace: a walkable face (a unit square, a stair run or a ladder) with the edges through which a
// character can leave it. Hosts (block chunks, face holders, totems) make a face, set it up with
// edges and register it with the NavService, which keeps its camera-space vectors current and links
// its edges to other faces' edges.
//
// The host owns its faces. A face is neither copied nor moved, because its edges and the graph point
// at it, and destroying a face takes it and its links out of the graph first, so the graph never keeps
// a face that is gone (an unregistered face that lives on keeps its links until the next relinking).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/reflect/enum_names.h"
#include "game/world/nav/locator.h"

class NavEdge;
class NavService;

class NavFace : public Locator {
  public:
    /// Stored by number in scene data.
    enum class NavFaceType : std::int32_t { Flat = 0, Stairs = 1, Ladder = 2 };
    /// The footstep surface; its value name goes to the sound middleware.
    enum class NavAudioType : std::int32_t {
        Default = 0,
        Deck = 1,
        Leaves = 2,
        Snow = 3,
        Wet = 4,
        Extra_01 = 100,
        Extra_02 = 101,
        Extra_03 = 102,
    };

    /// The face's edges: a fixed array whose first Length() entries are in use. Pruning moves a removed
    /// edge behind the counted ones, so the array still owns every edge the face was built with.
    class EdgeContainer {
      public:
        EdgeContainer() = default;
        /// Takes the edges; all of them are counted.
        explicit EdgeContainer(std::vector<std::unique_ptr<NavEdge>> edges);
        ~EdgeContainer();
        EdgeContainer(const EdgeContainer&) = delete;
        EdgeContainer& operator=(const EdgeContainer&) = delete;

        /// The edge at the position, counted or not; null, after an error line, outside the array.
        NavEdge* operator[](int index) const;
        /// Replaces the edge at the position. Refused with an error line outside the array and on a
        /// registered face, whose old edge the graph still lists.
        void Set(int index, std::unique_ptr<NavEdge> edge);
        /// The edges in use.
        std::int32_t Length() const { return _containedCount; }
        /// The whole array, pruned edges included.
        std::int32_t ArrayLength() const { return static_cast<std::int32_t>(_containedEdges.size()); }
        /// Moves the edge at index behind the counted ones, the later ones down one place, and lowers
        /// the count. An index outside the counted edges is refused with an error line.
        void RemoveAt(int index);

      private:
        friend class NavFace;
        std::vector<std::unique_ptr<NavEdge>> _containedEdges;
        std::int32_t _containedCount = 0;
        NavFace* _owner = nullptr;
    };

    /// Position zero, all rotation components 0 until the host sets a pose, no edges.
    NavFace();
    NavFace(engine::Vector3 worldPosition, engine::Quaternion worldRotation, bool autoCreateFlatEdges,
            bool offScreen);
    ~NavFace() override;
    NavFace(const NavFace&) = delete;
    NavFace& operator=(const NavFace&) = delete;

    // What a path search reads of every face it discovers comes first, beside worldPosition of the base,
    // so a discovery costs one cache line.

    /// worldPosition in camera space; written by the service's refresh.
    engine::Vector3 cameraSpacePosition{0.0f, 0.0f, 0.0f};
    /// The pose changed since the last refresh, so the edges' vectors must be recomputed.
    bool dirty = true;
    /// False takes the face out of path finding and tap targets.
    bool enable = true;
    /// The host object's name (holder and world faces); may be empty.
    std::string name;
    /// Its local up is the walking surface's up.
    engine::Quaternion worldRotation{0.0f, 0.0f, 0.0f, 0.0f};
    engine::Vector3 worldUp{0.0f, 0.0f, 0.0f};
    engine::Vector3 worldNormal{0.0f, 0.0f, 0.0f};
    /// worldUp and worldNormal in the game camera's axes.
    engine::Vector3 screenUp{0.0f, 0.0f, 0.0f};
    engine::Vector3 screenNormal{0.0f, 0.0f, 0.0f};
    bool hasManualDepthOffset = false;
    /// World units along the camera's view, for characters drawn on this face.
    float manualDepthOffset = 0.0f;
    /// Edges left unlinked by the first configuration may be removed for good.
    bool cullUnusedEdges = false;
    /// Its edges scan the other off-screen edges instead of their grid cell.
    bool offScreen = false;
    NavFaceType navFaceType = NavFaceType::Flat;
    NavAudioType navAudioType = NavAudioType::Default;

    /// Null until a set-up or SetEdges.
    EdgeContainer* edges() const { return _edges.get(); }
    /// The counted edges: 0 without a container.
    std::int32_t EdgeCount() const { return _edges != nullptr ? _edges->Length() : 0; }
    /// Counted edge i, unchecked beyond the array as the container is.
    NavEdge* Edge(int index) const { return (*_edges)[index]; }

    /// Installs the host's own container. On a registered face the old edges leave the graph and the
    /// new ones join it, so nothing the graph lists is freed under it.
    void SetEdges(std::unique_ptr<EdgeContainer> edges);
    /// New containers in the layouts of the three face types; each replaces any earlier one.
    void SetupAsFlat();
    void SetupAsStairs();
    void SetupAsLadder();

    /// Stores the pose only: the host marks the face dirty when it wants a refresh.
    void UpdatePositionAndRotation(engine::Vector3 position, engine::Quaternion rotation);
    /// The refresh: edge vectors when dirty, then up, normal and screen vectors; clears dirty.
    void UpdatePositionAndRotation(engine::Vector3 camFwd);
    /// The same refresh with the inverse of the current camera's rotation already known (the service's
    /// pass, which finds the camera once for all faces).
    void RefreshForCamera(engine::Vector3 camFwd, engine::Quaternion inverseCameraRotation);

    /// The edge whose direction from the face's centre best matches dir (not normalised); ties keep
    /// the earlier edge. Null without edges.
    NavEdge* GetEdgeClosestToDirection(engine::Vector3 dir) const;

    /// The service the face is registered with; null when it is not.
    NavService* registeredService() const { return _service.Get(); }

    std::string ToString() const override;

  private:
    friend class NavService;
    void Setup(NavFaceType type);

    /// Releases every hold the graph has on the edges: they are about to be freed.
    void LeaveGraph();

    std::unique_ptr<EdgeContainer> _edges;
    engine::Ref<NavService> _service;
    /// The service that still keeps links of this unregistered face until its next relinking.
    engine::Ref<NavService> _linksKeptBy;
};

template <>
struct engine::EnumNames<NavFace::NavFaceType> {
    static constexpr engine::EnumName values[] = {{"Flat", 0}, {"Stairs", 1}, {"Ladder", 2}};
};

template <>
struct engine::EnumNames<NavFace::NavAudioType> {
    static constexpr engine::EnumName values[] = {{"Default", 0},    {"Deck", 1},      {"Leaves", 2},
                                                  {"Snow", 3},       {"Wet", 4},       {"Extra_01", 100},
                                                  {"Extra_02", 101}, {"Extra_03", 102}};
};
