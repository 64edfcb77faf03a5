#pragma once
// NavService: the scene service that owns the navigation graph. It registers the faces hosts make,
// keeps their camera-space positions and direction vectors current as faces and camera move, relinks
// the graph (at its start step, in the first frame's final pass, then every frame in continuous mode),
// prunes edges that can never link, and tears the graph down with the scene.
//
// Frame cycle: hosts move their faces and mark them dirty in their per-frame steps; this service's late
// step refreshes dirty faces; the final pass (FinalUpdateService, ordered after this late step) calls
// FinalUpdate, which relinks when asked to and prunes when asked to.
//
// Initialisation happens at the first Instance() access that finds no registered service, and in any
// case before the first face registers, so the set-up order of faces and service does not matter.
//
// Files: nav_service.cpp (set-up, registration, frame cycle, tear-down), nav_service_linking.cpp (the
// full relinking, comparison records, link creation and removal), nav_service_queries.cpp (the graph
// queries, which scene logic may name).

#include <cstdint>
#include <span>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/vector3.h"
#include "engine/reflect/type_builder.h"
#include "game/foundation/util/object_pool.h"
#include "game/world/nav/camera_nav_space.h"
#include "game/world/nav/edge_depth_sorter.h"
#include "game/world/nav/nav_constants.h"
#include "game/world/nav/nav_edge_comparer.h"
#include "game/world/nav/nav_edge_connection_results.h"
#include "game/world/nav/nav_edge_link.h"
#include "game/world/nav/nav_link_table.h"
#include "tavik-common/core/General/service.h"

class BaseCharacterLocomotion;
class Door;
class Doortem;
class NavBlocker;
class NavEdge;
class NavFace;
class NavIndicator;

class NavService : public Service<NavService> {
  public:
    NavService();
    ~NavService() override;

    /// The registered service; when none, the scene's active NavService, which is then registered and
    /// initialised once. Logs nothing when the scene has none.
    static engine::Ref<NavService> Instance();

    // ---- Designer fields ---------------------------------------------------------------------------

    /// Relink every frame.
    bool continuousConfiguration = false;
    /// The tap feedback tap-to-walk plays; when unset, taps play no ping.
    engine::Ref<NavIndicator> navIndicator;
    /// Camera-space closeness of two edges, in units.
    float flatSpaceTolerance = kDefaultFlatSpaceTolerance;
    /// World-space (x and y) closeness, in units.
    float worldSpaceTolerance = kDefaultWorldSpaceTolerance;
    /// Degrees; the two angular tolerances are computed from it at initialisation.
    float angleTolerance = kDefaultAngleTolerance;

    // ---- State -------------------------------------------------------------------------------------

    /// The camera at or below the rig, found at initialisation; none without a rig.
    engine::Ref<engine::Camera> mainCamera;
    /// The camera-space grid.
    CameraNavSpace camNavSpace;

    /// Registered faces, in registration order. Read-only outside the service, as are the lists below.
    const std::vector<NavFace*>& navFaces() const { return _navFaces; }
    /// The edges of registered faces, in the depth order of the last relinking.
    const std::vector<NavEdge*>& navEdges() const { return _navEdges; }
    /// Edges of off-screen faces collected by the last relinking.
    const std::vector<NavEdge*>& offScreenNavEdges() const { return _offScreenNavEdges; }
    /// Every live link, in creation order.
    const std::vector<NavEdgeLink*>& navLinks() const { return _navLinks; }
    /// How many entries of navEdges take part in relinking.
    std::int32_t edgeCount() const { return _edgeCount; }
    /// The rig's movement target, the frame of camera space; null without a rig (camera space is then
    /// world space).
    engine::Transform* cameraSpace() const { return _cameraSpace.Get(); }
    /// The scene's blockers, doors, character locomotions and totem doors found at initialisation;
    /// destroyed ones read none.
    const std::vector<engine::Ref<NavBlocker>>& navBlocker() const { return _navBlocker; }
    const std::vector<engine::Ref<Door>>& allDoors() const { return _allDoors; }
    const std::vector<engine::Ref<BaseCharacterLocomotion>>& allCharacters() const { return _allCharacters; }
    const std::vector<engine::Ref<Doortem>>& doortems() const { return _doortems; }

    bool isInitialised() const { return _initialised; }
    bool firstConfigurationDone() const { return _firstConfigurationDone; }
    /// A prune is requested for the next final pass.
    bool shouldCullEdges() const { return _shouldCullEdges; }
    /// Links and comparison records handed out in the current configuration.
    std::int32_t linkPoolUsage() const { return _navEdgeLinkPool.PoolUsage(); }
    std::int32_t connectionResultsPoolUsage() const { return _navConnectionResultsPool.PoolUsage(); }

    /// The tolerances of the last initialisation (of 25 degrees before any).
    static float angularToleranceOrthogonal() { return _angularToleranceOrthogonal; }
    static float angularToleranceParallel() { return _angularToleranceParallel; }
    static const NavEdgeComparer& navEdgeComparer() { return _navEdgeComparer; }

    // ---- Set-up and frame cycle --------------------------------------------------------------------

    /// Finds the rig and the scene's blockers, doors and characters, fills the pools, builds the grid
    /// and computes the angular tolerances. The screen size is not used.
    void Init(float screenWidth, float screenHeight);
    /// Dirties every face, refreshes and relinks. Not the first configuration.
    void Start() override;
    /// Refreshes dirty faces: every frame in continuous mode, else until the first configuration.
    void LateUpdate() override;
    /// From the final pass: relinks in continuous mode or before the first configuration, then prunes
    /// when asked. Virtual so the final pass can be shown against a stand-in.
    virtual void FinalUpdate();
    void OnDestroy() override;

    // ---- Registration and refresh ------------------------------------------------------------------

    /// Appends the face and its counted edges; they take part from the next relinking. Nothing for a face
    /// registered already; refused with an error line for none or a face of another service.
    void RegisterNavFace(NavFace* navFace);
    /// Takes the face and its edges out of the face and edge lists. Their links stay usable until the
    /// next relinking, which lets go of them (a face switched off for a moment keeps its paths).
    void UnRegisterNavFace(NavFace* navFace);
    /// Takes a face whose edges are about to be freed (its destruction, a new edge container) out of
    /// the graph at once, links included, whether it is registered or only keeps its links.
    void ForgetNavFace(NavFace* navFace);
    /// Marks every face dirty and requests a prune (the view changed).
    void DirtyAllNavFaces();
    /// Camera-space positions of dirty faces, then every face's refresh.
    void UpdateFaceCameraPositionAndEdgeVectors();
    void EnableContinuousConfiguration() { continuousConfiguration = true; }
    void DisableContinuousConfiguration() { continuousConfiguration = false; }
    /// Removes for good the unlinked edges (with a cell) of faces marked cullUnusedEdges.
    void CullNonContinuousEdges();
    /// Builds the grid again; edges let go of their old cells first.
    void RecreateScreenZones();
    void DoNothing(int) {}

    /// Editor drawing: every registered face's up, its counted edges (open and closed, and the
    /// connection tolerance, behind their switches), every link, and last the grid's outline.
    void OnDrawGizmos() const;
    /// The camera-space grid overlay, behind its developer switches; recorded at the end of each drawn
    /// frame's late step, for the frame to draw over the scene.
    void RenderDebugGL() { camNavSpace.RenderDebugGL(); }

    /// A world point in camera space.
    engine::Vector3 CameraSpacePoint(engine::Vector3 worldPoint) const;
    /// The camera service's current camera, else the game camera; null in a scene without cameras.
    /// Valid for the current call.
    static engine::Camera* CurrentCamera();

    // ---- Linking (nav_service_linking.cpp) ---------------------------------------------------------

    /// A full relinking.
    void Reconfigure();
    /// Stable insertion sort of the edges by face depth, nearest first: one pass when already sorted.
    void InsertionSortNavEdges();
    void ResetEdgesAndAssignZones();
    void UpdateAllEdges();
    /// Scans the given untaken edges with a cell against their cells' sets, adding to the graph.
    void UpdateSortedEdges(const std::vector<NavEdge*>& edges);
    /// Compares the edge with the set's edges at its depth or behind, linking where the rules say.
    void CheckEdgeAgainstSet(NavEdge* edgeA, std::span<NavEdge* const> testSet);

    /// A record from the pool, filled with this service's tolerances; null when the pool is empty.
    NavEdgeConnectionResults* GetConnectionResults(NavEdge* edgeA, NavEdge* edgeB);
    /// Fills a record the caller owns with the tolerances of Instance() (the defaults without one).
    static void GetConnectionResults(NavEdgeConnectionResults& results, const NavEdge& edgeA,
                                     const NavEdge& edgeB);
    static void GetConnectionResults(NavEdgeConnectionResults& results, const NavEdge& edgeA,
                                     const NavEdge& edgeB, float flatSpaceTolerance,
                                     float worldSpaceTolerance, float angularToleranceDeg);
    static void GetConnectionResults(NavEdgeConnectionResults& results, const NavEdge& edgeA,
                                     const NavEdge& edgeB, float flatSpaceTolerance,
                                     float worldSpaceTolerance, float angleToleranceOrthogonal,
                                     float angleToleranceParallel);
    /// cos 90 - cos(90 + angle) and 1 - cos(angle), in single precision.
    static void CalculateAngularTolerancesFromAngle(float angleToleranceDeg,
                                                    float& angularToleranceOrthogonal,
                                                    float& angularToleranceParallel);

    /// Links the two edges from the record. False, with one error line per overflow, when the link pool
    /// is empty: nothing is changed then.
    bool CreateLink(NavEdge* edgeA, NavEdge* edgeB, NavEdgeConnectionResults* results);
    bool EdgeHasFacingLink(const NavEdge* edge) const;
    bool EdgeHasConvexLink(const NavEdge* edge) const;
    bool EdgeHasConcaveLink(const NavEdge* edge) const;
    void RemoveFacingLinks(NavEdge* edge);
    void RemoveConvexLinks(NavEdge* edge);
    void RemoveAllLinks(NavEdge* edge);
    /// A flat edge meeting a ladder whose up faces the camera keeps scanning and stays untaken.
    static bool EdgeCaseVARP_96_BackwardsFacingLaddersStopImpossibleConnections(NavEdge* a, const NavEdge* b);
    /// The live link of exactly these two edges; null when none.
    NavEdgeLink* GetLink(const NavEdge* edgeA, const NavEdge* edgeB) const {
        return _navLinkQueryMap.Find(edgeA, edgeB);
    }
    bool LinkExists(const NavEdge* edgeA, const NavEdge* edgeB) const {
        return GetLink(edgeA, edgeB) != nullptr;
    }

    // ---- Graph queries (nav_service_queries.cpp; the answers are NavGraphQueries') -----------------

    /// The registered face nearest the point, disabled ones included; the first registered wins ties.
    NavFace* GetNavClosestToWorldPoint(engine::Vector3 point) const;
    /// The highest face facing the camera within one world unit's screen length of the pixel point.
    NavFace* GetNavClosestToScreenPoint(engine::Vector3 screenPoint) const;
    /// The link of the first edge pair, in the faces' edge order, that has one.
    NavEdgeLink* GetLink(const NavFace* faceA, const NavFace* faceB) const;
    /// Depth-first listing of every face reachable under the mask, the start first.
    void GetAllFacesConnectedTo(NavFace* startFace, std::int32_t permissions, std::vector<NavFace*>& faces,
                                std::vector<NavFace*>& visitedFaces) const;
    NavFace* GetConnectedFaceInDirection(const NavFace* startFace, engine::Vector3 direction,
                                         std::int32_t permissions) const;
    std::vector<NavFace*> GetConnectedFacesInRadius(NavFace* startFace, std::int32_t radius,
                                                    std::int32_t permissions, std::int32_t blockerType) const;
    bool IsNavFaceOnDoor(const NavFace* navFace) const;
    Door* GetDoorFromNavFace(const NavFace* navFace) const;
    bool IsNavFaceOnDoorOrNeighbour(const NavFace* navFace) const;
    static bool IsCharacterStandingStillOnNavFace(const BaseCharacterLocomotion* character,
                                                  const NavFace* navFace);
    static bool IsCharacterOnOrMovingAroundNavFace(const BaseCharacterLocomotion* character,
                                                   const NavFace* navFace);
    BaseCharacterLocomotion* IsAnyCharacterOnOrMovingAroundNavFace(
        const NavFace* navFace, const BaseCharacterLocomotion* excludeCharacter) const;
    BaseCharacterLocomotion* IsAnyCharacterStandingStillOnNavFace(
        const NavFace* navFace, const BaseCharacterLocomotion* excludeCharacter) const;
    bool CanEnterDoortem(const BaseCharacterLocomotion* character) const;
    bool CharacterOnOrMovingOntoNavFace(const NavFace* face) const;
    static bool IsFaceOccluded(const NavFace& face, const NavFace& occluder);

    static void RegisterType(engine::TypeBuilder<NavService>& builder);

  private:
    void TearDown();
    /// Every face dirty, without requesting a prune.
    void MarkAllNavFacesDirty();
    /// Takes an edge out of the links, the grid and the off-screen list.
    void DetachEdgeFromGraph(NavEdge* edge);
    /// Every listed edge lets go of its cell (before the grid is rebuilt).
    void ReleaseGridCells();
    bool IsBlockedByNormalBlocker(const NavEdge* a, const NavEdge* b) const;
    NavEdgeConnectionResults* TakeRecord(const NavEdgeConnectionResults& flags);
    void ReportPoolExhausted(const char* what, std::int32_t size);
    void UndoLink(NavEdgeLink* link);
    template <class Predicate>
    void RemoveLinksWhere(NavEdge* edge, Predicate predicate);
    template <class Predicate>
    bool EdgeHasLinkWhere(const NavEdge* edge, Predicate predicate) const;

    /// Lets go of the links and cells of faces unregistered since the last relinking.
    void ReleaseLingeringEdges();
    /// Takes the face's edges off the lingering list.
    void StopLingering(NavFace* navFace);

    std::vector<NavFace*> _navFaces;
    std::vector<NavEdge*> _navEdges;
    /// Edges of faces unregistered since the last relinking, whose links are still in the graph.
    std::vector<NavEdge*> _lingeringEdges;
    std::vector<NavEdge*> _offScreenNavEdges;
    std::vector<NavEdgeLink*> _navLinks;
    NavLinkTable _navLinkQueryMap;
    ObjectPool<NavEdgeLink> _navEdgeLinkPool;
    ObjectPool<NavEdgeConnectionResults> _navConnectionResultsPool;
    std::int32_t _edgeCount = 0;
    EdgeDepthSorter _depthSorter;

    bool _initialised = false;
    bool _firstConfigurationDone = false;
    bool _shouldCullEdges = true;
    /// A pool ran out in this configuration: no further pair is linked until the next relinking.
    bool _linkingStopped = false;
    /// The overflow was reported; cleared by a configuration that fits, so a new overflow is reported again.
    bool _poolExhaustionReported = false;

    engine::Ref<engine::Transform> _cameraSpace;
    /// The camera-space matrix of the refresh in progress, so each point costs no matrix inverse.
    engine::Matrix4x4 _worldToCameraSpace = engine::Matrix4x4::identity;
    bool _refreshing = false;

    std::vector<engine::Ref<NavBlocker>> _navBlocker;
    std::vector<engine::Ref<Door>> _allDoors;
    std::vector<engine::Ref<BaseCharacterLocomotion>> _allCharacters;
    std::vector<engine::Ref<Doortem>> _doortems;

    static float _angularToleranceOrthogonal;
    static float _angularToleranceParallel;
    static NavEdgeComparer _navEdgeComparer;
};
