/*
 * Rebuilds the navigation graph by comparing face edges in depth order and linking the pairs that
 * meet. Reconfigure empties the old graph and both pools, sorts the edges, gives them grid cells,
 * and then scans them nearest first. A scan turns a candidate pair into flags, copies the flags of
 * a passing pair into a pooled record, and hands that record to CreateLink. A link lives in the
 * link list, the lookup table and the partner lists of both edges, so creation and undoing update
 * them together. When a pool runs dry, a shared stop flag ends the scans until the next relinking.
 */
#include "game/world/nav/nav_service.h"

// The full relinking: depth sort, grid cells, the scan of each edge against its cell's set, the
// comparison records, and link creation and removal.

#include <cmath>

#include "engine/math/mathf.h"
#include "game/foundation/util/list_extensions.h"
#include "game/world/nav/nav_blocker.h"
#include "game/world/nav/nav_edge.h"
#include "game/world/nav/nav_face.h"
#include "tavik-common/core/Console/d.h"

namespace {

constexpr const char* kCategory = "Nav";

// Reading one side is enough: CreateLink adds the pair to both partner lists and UndoLink takes it
// out of both.
bool Lists(const NavEdge* edge, const NavEdge* partner) {
    for (const NavEdge* listed : edge->connectedEdges)
        if (listed == partner) return true;
    return false;
}

}  // namespace

// ---- The relinking ------------------------------------------------------------------------------------

void NavService::Reconfigure() {
    // Goes first, while the links of unregistered faces are still intact; the pool resets below
    // hand those same objects out again.
    ReleaseLingeringEdges();
    _navLinks.clear();
    _navLinkQueryMap.Clear();
    // After the two resets, link and record objects from the previous configuration are reused, so
    // a pointer to one must not be kept across a relinking.
    _navEdgeLinkPool.ResetPool();
    _navConnectionResultsPool.ResetPool();
    _linkingStopped = false;

    // Sorting precedes cell assignment because edges enter their cells in list order and take
    // their list position as sort index. The scan also relies on it, since nearer edges get the
    // first choice of partners.
    InsertionSortNavEdges();
    ResetEdgesAndAssignZones();
    camNavSpace.ConfigureScreenZoneNeighbours();
    // UpdateAllEdges only appends to this list, so edges from the previous relinking would
    // otherwise be scanned again.
    _offScreenNavEdges.clear();
    UpdateAllEdges();

    // A configuration that fits lets the next overflow be reported again.
    if (!_linkingStopped) _poolExhaustionReported = false;
}

void NavService::InsertionSortNavEdges() {
    // The insertion sort's order, ties included, without its n² moves when the view turns round.
    const std::int32_t count = std::min(_edgeCount, static_cast<std::int32_t>(_navEdges.size()));
    // Just the first _edgeCount entries are sorted; later ones keep their places. The clamp to
    // zero keeps a negative count from becoming a huge size in the cast.
    _depthSorter.Sort(std::span<NavEdge*>(_navEdges.data(), static_cast<std::size_t>(std::max(count, 0))));
}

void NavService::ResetEdgesAndAssignZones() {
    camNavSpace.ClearUsedZones();
    const std::int32_t count = std::min(_edgeCount, static_cast<std::int32_t>(_navEdges.size()));
    for (std::int32_t i = 0; i < count; ++i) {
        NavEdge* edge = _navEdges[static_cast<std::size_t>(i)];
        edge->Reset();
        edge->_sortIndex = i;
        camNavSpace.AssignToScreenZone(edge);
    }
}

void NavService::UpdateAllEdges() {
    // First pass: on-screen edges scan their cell's set, while off-screen ones are merely
    // collected, so the second pass sees the complete list. An edge already taken by a nearer one
    // is skipped, and if it is off screen it is not collected either.
    for (std::int32_t i = 0; i < _edgeCount && i < static_cast<std::int32_t>(_navEdges.size()); ++i) {
        if (_linkingStopped) return;
        NavEdge* edge = _navEdges[static_cast<std::size_t>(i)];
        if (edge->flatEdgeConnectedDownwards) continue;
        if (edge->navFace->offScreen)
            _offScreenNavEdges.push_back(edge);
        else if (edge->screenZone != nullptr)
            CheckEdgeAgainstSet(edge, edge->screenZone->edgeSetWithNeighbours());
    }
    // Off-screen edges meet every other off-screen edge, whatever their cells; taken ones scan too.
    for (std::size_t i = 0; i < _offScreenNavEdges.size(); ++i) {
        if (_linkingStopped) return;
        CheckEdgeAgainstSet(_offScreenNavEdges[i], _offScreenNavEdges);
    }
}

// Works on the graph as it stands: nothing is reset or sorted here, so existing links remain and
// new ones draw on what is left in the pools. After an overflow the scans return at once.
void NavService::UpdateSortedEdges(const std::vector<NavEdge*>& edges) {
    for (NavEdge* edge : edges) {
        if (edge == nullptr || edge->flatEdgeConnectedDownwards || edge->screenZone == nullptr) continue;
        CheckEdgeAgainstSet(edge, edge->screenZone->edgeSetWithNeighbours());
    }
}

// Destroyed blockers read as null and are passed over, as are those without the Normal type. One
// blocker that objects is enough to refuse the pair.
bool NavService::IsBlockedByNormalBlocker(const NavEdge* a, const NavEdge* b) const {
    for (const engine::Ref<NavBlocker>& ref : _navBlocker) {
        const NavBlocker* blocker = ref.Get();
        if (blocker == nullptr || !blocker->HasType(NavBlockerType::Normal)) continue;
        if (blocker->IsBlockingConnection(a->navFace, b->navFace)) return true;
    }
    return false;
}

// Scans for edgeA's partners in set order. A "continue" rejects one candidate; a "return" ends the
// search for edgeA altogether, leaving later candidates untried. A convex link does not end it, so
// a facing candidate further on can still replace that corner.
void NavService::CheckEdgeAgainstSet(NavEdge* edgeA, std::span<NavEdge* const> testSet) {
    if (edgeA == nullptr || edgeA->navFace == nullptr) return;
    // Each edge holds its face's camera-space z from the refresh, which saves a visit to every
    // candidate's face.
    const float zA = edgeA->faceCameraDepth;
    for (NavEdge* edgeB : testSet) {
        if (_linkingStopped) return;
        const float zB = edgeB->faceCameraDepth;
        // Candidates nearer than A by the slack or more are left out, as they look for A in their
        // own scan. With A at depth 5, a B at 7 passes, while a B at 3 passes only if the slack
        // exceeds 2. The negated form also rejects a depth that is not a number.
        if (!(zB >= zA || std::fabs(zB - zA) < kNavDepthSlack)) continue;
        if (edgeB == edgeA || edgeB->navFace == edgeA->navFace) continue;

        // The verdict is computed before the blockers are asked: both are pure tests, and most
        // candidates fail on closeness long before a blocker would answer.
        NavEdgeConnectionResults flags;
        GetConnectionResults(flags, *edgeA, *edgeB, flatSpaceTolerance, worldSpaceTolerance,
                             _angularToleranceOrthogonal, _angularToleranceParallel);
        if (!flags.IsConnectionValid()) continue;
        if (IsBlockedByNormalBlocker(edgeA, edgeB)) continue;
        // The flags are built on the stack, so failing pairs cost nothing from the pool. Each pair
        // that gets here uses up a record, even if it is already linked or is turned down by the
        // corner rules below.
        NavEdgeConnectionResults* record = TakeRecord(flags);
        if (record == nullptr) return;

        // The partner lists hold exactly the live links, and A's short list is at hand, unlike the table.
        if (!Lists(edgeA, edgeB)) {
            // Corners never compete with a facing link, nor with another corner.
            if (record->IsConnectionConvex() && (EdgeHasFacingLink(edgeA) || EdgeHasFacingLink(edgeB) ||
                                                 EdgeHasConvexLink(edgeA) || EdgeHasConvexLink(edgeB)))
                return;
            // Concave links outrank facing ones: a facing pair gives way here if either edge has a
            // concave link, whereas a new concave link removes facing links in CreateLink.
            if (record->forwardsOpposed && (EdgeHasConcaveLink(edgeA) || EdgeHasConcaveLink(edgeB))) return;
            if (!CreateLink(edgeA, edgeB, record)) return;
        }

        if (record->forwardsOpposed || record->IsConnectionConcave()) {
            // A taken edge is skipped by later scans of its own. B is taken too only at nearly the
            // same height: with A at y 2 and B at y 5, and a tolerance below 3, B stays free to
            // find a partner itself.
            edgeA->flatEdgeConnectedDownwards = true;
            if (std::fabs(edgeA->worldPosition.y - edgeB->worldPosition.y) < kTakenHeightTolerance)
                edgeB->flatEdgeConnectedDownwards = true;
            // A face hidden behind a facing or concave partner is not joined through it.
            if (!EdgeCaseVARP_96_BackwardsFacingLaddersStopImpossibleConnections(edgeA, edgeB)) return;
        }
    }
}

// More than a test: when it answers true it also changes edge a. The order of the arguments
// matters, because a must belong to the flat face and b to the ladder.
bool NavService::EdgeCaseVARP_96_BackwardsFacingLaddersStopImpossibleConnections(NavEdge* a,
                                                                                 const NavEdge* b) {
    if (a == nullptr || b == nullptr || a->navFace == nullptr || b->navFace == nullptr) return false;
    if (a->navFace->navFaceType != NavFace::NavFaceType::Flat) return false;
    if (b->navFace->navFaceType != NavFace::NavFaceType::Ladder) return false;
    if (!(b->navFace->screenUp.z < 0.0f)) return false;
    // Undoes the mark CheckEdgeAgainstSet has just set on A, so A's scan goes on past the ladder.
    // A mark set on B stays.
    a->flatEdgeConnectedDownwards = false;
    return true;
}

// ---- Comparison records -------------------------------------------------------------------------------

NavEdgeConnectionResults* NavService::TakeRecord(const NavEdgeConnectionResults& flags) {
    NavEdgeConnectionResults* record = _navConnectionResultsPool.GetObjectFromPool();
    if (record == nullptr) {
        ReportPoolExhausted("comparison record", _navConnectionResultsPool.PoolSize());
        return nullptr;
    }
    record->CopyFlagsFrom(flags);
    return record;
}

void NavService::ReportPoolExhausted(const char* what, std::int32_t size) {
    // The stop is set on every overflow, but the error is logged once until a configuration fits,
    // so continuous mode does not repeat it each frame.
    _linkingStopped = true;
    if (_poolExhaustionReported) return;
    _poolExhaustionReported = true;
    D::Error(kCategory, "The", what, "pool of", size,
             "ran out; linking stops for this configuration and keeps the links made so far. The scene has",
             "more meeting edges than the pools hold", this);
}

// The record counts against the same pool the relinking uses and is given back only by the next
// Reconfigure. Running out here therefore stops linking as well.
NavEdgeConnectionResults* NavService::GetConnectionResults(NavEdge* edgeA, NavEdge* edgeB) {
    if (edgeA == nullptr || edgeB == nullptr) {
        D::Error(kCategory, "GetConnectionResults needs two edges", this);
        return nullptr;
    }
    NavEdgeConnectionResults* record = _navConnectionResultsPool.GetObjectFromPool();
    if (record == nullptr) {
        ReportPoolExhausted("comparison record", _navConnectionResultsPool.PoolSize());
        return nullptr;
    }
    GetConnectionResults(*record, *edgeA, *edgeB, flatSpaceTolerance, worldSpaceTolerance,
                         _angularToleranceOrthogonal, _angularToleranceParallel);
    return record;
}

void NavService::GetConnectionResults(NavEdgeConnectionResults& results, const NavEdge& edgeA,
                                      const NavEdge& edgeB) {
    // Fetched before the tolerances are read, because Instance() may initialise the service, which
    // computes the static angular tolerances passed below.
    const NavService* service = Instance().Get();
    GetConnectionResults(results, edgeA, edgeB,
                         service != nullptr ? service->flatSpaceTolerance : kDefaultFlatSpaceTolerance,
                         service != nullptr ? service->worldSpaceTolerance : kDefaultWorldSpaceTolerance,
                         _angularToleranceOrthogonal, _angularToleranceParallel);
}

// The overloads differ by argument count: with six, the last is an angle in degrees; with seven,
// the last two are ready-made cosine thresholds. This one computes two thresholds from cosines per
// call, so the scan uses the other.
void NavService::GetConnectionResults(NavEdgeConnectionResults& results, const NavEdge& edgeA,
                                      const NavEdge& edgeB, float flatTolerance, float worldTolerance,
                                      float angularToleranceDeg) {
    float orthogonal = 0.0f;
    float parallel = 0.0f;
    CalculateAngularTolerancesFromAngle(angularToleranceDeg, orthogonal, parallel);
    GetConnectionResults(results, edgeA, edgeB, flatTolerance, worldTolerance, orthogonal, parallel);
}

void NavService::GetConnectionResults(NavEdgeConnectionResults& results, const NavEdge& a, const NavEdge& b,
                                      float flat, float world, float orthogonal, float parallel) {
    const float cdx = a.cameraSpacePosition.x - b.cameraSpacePosition.x;
    const float cdy = a.cameraSpacePosition.y - b.cameraSpacePosition.y;
    // Compares squares to avoid a root, with the limit included: offsets of 3 and 4 give 25, which
    // passes a tolerance of 5. Depth plays no part, so edges far apart in z can still meet on
    // screen.
    results.closeInCameraSpace = cdx * cdx + cdy * cdy <= flat * flat;
    // On this exit the remaining fields are left untouched, so closeInCameraSpace must be read
    // before the others.
    if (!results.closeInCameraSpace) return;

    const float wdx = a.worldPosition.x - b.worldPosition.x;
    const float wdy = a.worldPosition.y - b.worldPosition.y;
    results.closeInWorldSpace = wdx * wdx + wdy * wdy <= world * world;

    const float d = engine::Vector3::Dot(a.worldForward, b.worldForward);
    // The thresholds assume unit vectors. At 25 degrees, parallel is about 0.094, so opposed means
    // a dot product below -0.906: forwards 180 degrees apart give -1 and pass, 150 degrees give
    // -0.866 and fail. Orthogonal is about 0.423, which accepts angles within 25 degrees of a
    // right angle.
    results.forwardsOpposed = d < parallel - 1.0f;
    results.forwardsOrthogonal = std::fabs(d) < orthogonal;

    const float m = engine::Vector3::Dot(a.mid, b.mid);
    results.midsIdentical = m > 1.0f - parallel;
    results.midsOpposed = m < parallel - 1.0f;

    // Derived from the forwards and mids; the faces' up vectors are not compared.
    results.upsOpposed = results.forwardsOpposed && (results.midsIdentical || results.midsOpposed);

    // These three flags come from edge a alone, so the caller passes the closer edge first, as the
    // depth-ordered scan does. Swapping the arguments can change the verdict.
    results.closerEdgeIsOpen = !a.isClosedEdge;
    results.closerEdgeFwdCameraFacing = a.isCameraFacing;
    results.closerEdgeUpCameraFacing = a.isUpCameraFacing;
}

void NavService::CalculateAngularTolerancesFromAngle(float angleToleranceDeg,
                                                     float& angularToleranceOrthogonal,
                                                     float& angularToleranceParallel) {
    using engine::Mathf;
    // cos 90 is taken in single precision (-4.371139e-8), as the stored tolerances always were.
    angularToleranceOrthogonal =
        Mathf::Cos(90.0f * Mathf::Deg2Rad) - Mathf::Cos((90.0f + angleToleranceDeg) * Mathf::Deg2Rad);
    // For 25 degrees this is 1 - 0.906, about 0.094. At 0 degrees both tolerances are 0, and the
    // strict comparisons then reject even exactly aligned unit vectors.
    angularToleranceParallel = 1.0f - Mathf::Cos(angleToleranceDeg * Mathf::Deg2Rad);
}

// ---- Links --------------------------------------------------------------------------------------------

bool NavService::CreateLink(NavEdge* edgeA, NavEdge* edgeB, NavEdgeConnectionResults* results) {
    if (edgeA == nullptr || edgeB == nullptr || results == nullptr) {
        D::Error(kCategory, "CreateLink needs two edges and their comparison record", this);
        return false;
    }
    // Taken first, so a full pool leaves the graph exactly as it was.
    NavEdgeLink* link = _navEdgeLinkPool.GetObjectFromPool();
    if (link == nullptr) {
        ReportPoolExhausted("link", _navEdgeLinkPool.PoolSize());
        return false;
    }

    // Weaker links go from both edges before the new one is added: concave displaces facing, and
    // facing displaces convex. The removed objects still count as used in the pool, so
    // replacements also consume its capacity.
    if (results->IsConnectionConcave()) {
        RemoveFacingLinks(edgeA);
        RemoveFacingLinks(edgeB);
    }
    if (results->forwardsOpposed) {
        RemoveConvexLinks(edgeA);
        RemoveConvexLinks(edgeB);
    }
    link->Reset();
    link->SetEdges(edgeA, edgeB);
    // Only the pointer is stored, so the record must outlive the link. That is why the scan passes
    // a pooled record and not its local flags.
    link->connectionResults = results;
    // A pair linked once more: the lookup answers the newest link for every entry of the pair.
    edgeA->SetPartnerLink(edgeB, link);
    edgeB->SetPartnerLink(edgeA, link);
    edgeA->AddPartner(edgeB, link);
    edgeB->AddPartner(edgeA, link);

    using Type = NavEdgeLink::NavLinkType;
    // Types combine: a perpendicular link between stairs and a ladder carries OrientationChange,
    // Stairs and Ladder together. Flat is set only when none of those apply.
    Type type = results->IsConnectionPerpendicular() ? Type::OrientationChange : Type::None;
    const auto either = [edgeA, edgeB](NavFace::NavFaceType faceType) {
        return edgeA->navFace->navFaceType == faceType || edgeB->navFace->navFaceType == faceType;
    };
    if (either(NavFace::NavFaceType::Stairs)) type = type | Type::Stairs;
    if (either(NavFace::NavFaceType::Ladder)) type = type | Type::Ladder;
    if (type == Type::None) type = Type::Flat;
    link->navLinkType = type;

    _navLinks.push_back(link);
    if (!_navLinkQueryMap.Store(link)) {
        // Never with tables sized for the pools, but the lists must still read what the lookup answers.
        edgeA->SetPartnerLink(edgeB, nullptr);
        edgeB->SetPartnerLink(edgeA, nullptr);
    }
    return true;
}

// Judges each partner by the record on its live link; partners whose lookup answers none are
// ignored.
template <class Predicate>
bool NavService::EdgeHasLinkWhere(const NavEdge* edge, Predicate predicate) const {
    if (edge == nullptr) return false;
    for (const NavEdge* other : edge->connectedEdges) {
        const NavEdgeLink* link = GetLink(edge, other);
        if (link != nullptr && link->connectionResults != nullptr && predicate(*link->connectionResults))
            return true;
    }
    return false;
}

bool NavService::EdgeHasFacingLink(const NavEdge* edge) const {
    return EdgeHasLinkWhere(edge, [](const NavEdgeConnectionResults& r) { return r.forwardsOpposed; });
}

bool NavService::EdgeHasConvexLink(const NavEdge* edge) const {
    return EdgeHasLinkWhere(edge, [](const NavEdgeConnectionResults& r) { return r.IsConnectionConvex(); });
}

bool NavService::EdgeHasConcaveLink(const NavEdge* edge) const {
    return EdgeHasLinkWhere(edge, [](const NavEdgeConnectionResults& r) { return r.IsConnectionConcave(); });
}

// Both ends are read first, since the partner lists, the link list and the lookup all need them.
// Leaving one out would let the scan's partner check and GetLink disagree about the pair.
void NavService::UndoLink(NavEdgeLink* link) {
    NavEdge* a = link->a;
    NavEdge* b = link->b;
    a->RemovePartner(b);
    b->RemovePartner(a);
    ListExtensions::RemoveNonAlloc(_navLinks, link);
    // The link object returns to its pool only at the next relinking. The pair's lookup now answers
    // none, also for any entry of the pair still listed.
    _navLinkQueryMap.Forget(a, b);
    a->SetPartnerLink(b, nullptr);
    b->SetPartnerLink(a, nullptr);
}

// A link without a record is removed whatever the predicate says. Entries with no live link are
// stepped over and stay listed, so each turn either undoes a link or advances.
template <class Predicate>
void NavService::RemoveLinksWhere(NavEdge* edge, Predicate predicate) {
    if (edge == nullptr) return;
    std::size_t i = 0;
    while (i < edge->connectedEdges.size()) {
        NavEdgeLink* link = GetLink(edge, edge->connectedEdges[i]);
        if (link != nullptr && (link->connectionResults == nullptr || predicate(*link->connectionResults))) {
            // Undoing removes the partner from this list, so the same place now holds the next one.
            UndoLink(link);
            continue;
        }
        ++i;
    }
}

void NavService::RemoveFacingLinks(NavEdge* edge) {
    RemoveLinksWhere(edge, [](const NavEdgeConnectionResults& r) { return r.forwardsOpposed; });
}

void NavService::RemoveConvexLinks(NavEdge* edge) {
    RemoveLinksWhere(edge, [](const NavEdgeConnectionResults& r) { return r.IsConnectionConvex(); });
}

void NavService::RemoveAllLinks(NavEdge* edge) {
    RemoveLinksWhere(edge, [](const NavEdgeConnectionResults&) { return true; });
}
