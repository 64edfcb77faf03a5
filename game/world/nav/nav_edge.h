#pragma once
// NavEdge: one side of a walkable face through which a character can leave it. Its world position is
// the middle of that side and its forward points out of the face. The linker joins edges of different
// faces that meet as seen through the camera; connectedEdges lists the partners of the current
// configuration.
//
// An edge belongs to its face's edge container; the face outlives it, so navFace never dangles.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/object.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "game/world/nav/locator.h"

class NavEdgeLink;
class NavFace;
class NavService;
class ScreenZone;

class NavEdge : public Locator {
  public:
    /// The next edge id: one counter for the life of the process, never reset (not between scenes
    /// either), so an id names one edge for good.
    static inline std::int32_t ID_PROVIDER = 0;

    /// Rises whenever any edge's partners or links, or any face's counted edges, or the faces a service
    /// holds change, so a copy of the graph's shape (the path finder's) knows when to be made again.
    static std::uint64_t GraphVersion() { return _graphVersion; }
    static void GraphChanged() { ++_graphVersion; }

    /// Takes the next id and finds the navigation service and the game camera.
    NavEdge(NavFace* navFace, engine::Vector3 localPosition, engine::Quaternion localRotation);
    /// The same with the service and camera already found (a face's set-up makes several edges at once).
    NavEdge(NavFace* navFace, engine::Vector3 localPosition, engine::Quaternion localRotation,
            engine::Ref<NavService> service, engine::Ref<engine::Camera> camera);
    NavEdge(const NavEdge&) = delete;
    NavEdge& operator=(const NavEdge&) = delete;

    // What every relinking reads comes first (with worldPosition of the base), so a scan touches one
    // or two cache lines of each candidate.

    std::int32_t id = 0;
    /// The owning face's camera-space z at the last refresh: the linker's sort key.
    float faceCameraDepth = 0.0f;
    engine::Vector3 cameraSpacePosition{0.0f, 0.0f, 0.0f};
    NavFace* navFace = nullptr;
    /// The grid cell of the current configuration; null outside the grid or before the first one.
    ScreenZone* screenZone = nullptr;
    /// Taken by the linker: a taken edge does not scan in the rest of the configuration.
    bool flatEdgeConnectedDownwards = false;
    bool isCameraFacing = false;
    bool isUpCameraFacing = false;
    /// Set by hosts on sides that border another visible face of their block.
    bool isClosedEdge = false;
    engine::Vector3 worldForward{0.0f, 0.0f, 0.0f};
    /// Halfway between up and forward: tells convex from concave corners.
    engine::Vector3 mid{0.0f, 0.0f, 0.0f};
    /// Partners in the order the links were made; rebuilt by every relinking. Changed only by the
    /// service (which keeps the links beside it and the graph's version).
    std::vector<NavEdge*> connectedEdges;
    /// The link of connectedEdges[index] as the service's lookup answers it (GetLink), kept beside the
    /// partner so a path search reads it without a lookup; null where the lookup has none.
    NavEdgeLink* ConnectedLink(std::size_t index) const { return _connectedLinks[index]; }
    engine::Vector3 worldUp{0.0f, 0.0f, 0.0f};
    /// Pose in the face's frame; the rotation's forward points out of the face across this side.
    engine::Vector3 localPosition{0.0f, 0.0f, 0.0f};
    engine::Quaternion localRotation = engine::Quaternion::identity;
    /// The service found when the edge was made, or the one its face registered with.
    engine::Ref<NavService> navService;

    /// The game camera found when the edge was made; null when there was none.
    engine::Camera* camera() const { return _camera.Get(); }

    /// Refresh with the forward of the edge's own camera ((0, 0, 1) without one).
    void UpdateVectors();
    /// World pose, direction vectors, camera-space position and facing flags from the face's pose.
    void UpdateVectors(engine::Vector3 cameraForwards);
    /// Forgets the links, the cell and the taken mark.
    void Reset();
    /// The edge of the same face farthest from this one; null when the face has no other edge.
    NavEdge* GetOppositeEdge() const;

    std::string ToString() const override;

  private:
    friend class NavService;
    friend class ScreenZone;
    friend class CameraNavSpace;

    /// Lists the partner with its link.
    void AddPartner(NavEdge* partner, NavEdgeLink* link);
    /// Takes the partner's first entry out; true when there was one.
    bool RemovePartner(const NavEdge* partner);
    /// Every entry of the partner reads the link (null: none).
    void SetPartnerLink(const NavEdge* partner, NavEdgeLink* link);

    /// Place in the service's depth order at the last relinking; orders the cells' edge sets.
    std::int32_t _sortIndex = -1;
    engine::Ref<engine::Camera> _camera;
    static inline std::uint64_t _graphVersion = 1;
    /// Beside connectedEdges, entry for entry; the service keeps the two in step.
    std::vector<NavEdgeLink*> _connectedLinks;
    /// Marked by pruning until the service's edge list is compacted.
    bool _pendingRemoval = false;
};
