/*
 * Enabled regions register in a static list that is queried with a character, and each answers
 * from its stored array of faces instead of testing its box. Start finds the nav service, fills
 * the box and the array, and picks the face closest to the marker. LateUpdate refills the box and
 * the array when the box has changed. A second static list, which also holds inactive regions,
 * serves only the gizmo colours.
 */
#include "game/characters/child_marker_region.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/object_search.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/color.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/gizmo_recorder.h"
#include "game/characters/base_character_locomotion.h"
#include "game/foundation/util/color_util.h"
#include "game/world/nav/nav_face.h"
#include "game/world/nav/nav_service.h"
#include "tavik-common/core/Console/d.h"

using engine::Vector3;

std::vector<ChildMarkerRegion*> ChildMarkerRegion::_allRegions;
std::vector<ChildMarkerRegion*> ChildMarkerRegion::_listAllRegions;
float ChildMarkerRegion::_timeRegionsGotUpdated = 0.0f;

namespace {
constexpr float kGizmoAlpha = 0.2f;
constexpr float kMarkerSphereRadius = 0.5f;
constexpr float kRegionListRefreshSeconds = 1.0f;
}  // namespace

void ChildMarkerRegion::Start() {
    // The service has to be set first, because UpdateFaces collects nothing without it.
    _navService = NavService::Instance().Get();
    UpdateBounds();
    UpdateFaces();
    const engine::Transform* marker = childMarker.Get();
    // The destination is resolved only here. Later rescans renew the region's faces but keep this
    // one.
    _destinationFace = marker != nullptr && _navService != nullptr
                           ? _navService->GetNavClosestToWorldPoint(marker->position())
                           : nullptr;
}

void ChildMarkerRegion::LateUpdate() {
    if (!BoxMovedSinceScan()) return;
    UpdateBounds();
    UpdateFaces();
}

void ChildMarkerRegion::OnEnable() {
    RegisterRegion(this);
}

void ChildMarkerRegion::OnDisable() {
    UnRegisterRegion(this);
}

void ChildMarkerRegion::OnDestroy() {
    UnRegisterRegion(this);
    // The gizmo list holds plain pointers between refreshes, so a destroyed region has to leave it
    // at once or ColourIndex would read a dead object.
    std::erase(_listAllRegions, this);
}

void ChildMarkerRegion::UpdateBounds() {
    _bounds = engine::Bounds(transform()->position(), size);
}

bool ChildMarkerRegion::BoxMovedSinceScan() const {
    // The _scanned test forces the first scan even when the box happens to equal the default
    // values of the scanned fields.
    return !_scanned || transform()->position() != _scannedCentre || size != _scannedSize;
}

void ChildMarkerRegion::UpdateFaces() {
    // Resetting the count is enough to empty the array. Entries beyond it are left over from
    // earlier scans and must not be read.
    _numRegionFaces = 0;
    _scanned = true;
    // The centre comes from _bounds, so UpdateBounds must run before this method. Otherwise the
    // old centre is recorded and BoxMovedSinceScan keeps asking for another scan.
    _scannedCentre = _bounds.center;
    _scannedSize = size;
    ++_scanCount;
    if (_navService == nullptr) return;
    for (NavFace* face : _navService->navFaces()) {
        if (face == nullptr || !_bounds.Contains(face->worldPosition)) continue;
        // The test comes before the write, so the array cannot overflow. The first 50 faces are
        // kept, and the 51st inside the box logs the error and ends the scan.
        if (_numRegionFaces >= MAX_NUM_FACES) {
            D::Error("Nav", "Registering more than MAX (" + std::to_string(MAX_NUM_FACES) +
                                ") number of faces in ChildMarkerRegion: " + gameObject()->name);
            return;
        }
        _regionFaces[static_cast<std::size_t>(_numRegionFaces++)] = face;
    }
}

NavFace* ChildMarkerRegion::regionFace(int index) const {
    if (index < 0 || index >= _numRegionFaces) return nullptr;
    return _regionFaces[static_cast<std::size_t>(index)];
}

bool ChildMarkerRegion::IsCharacterInBounds(const BaseCharacterLocomotion* character) const {
    if (character == nullptr) return false;
    const NavFace* face = character->currentFace();
    if (face == nullptr) return false;
    // The search ends at the count, not at the end of the array, so leftovers from a larger
    // earlier scan cannot match.
    const auto end = _regionFaces.begin() + _numRegionFaces;
    return std::find(_regionFaces.begin(), end, face) != end;
}

void ChildMarkerRegion::GetChildMarkerRegionsForCharacter(const BaseCharacterLocomotion* character,
                                                          std::vector<ChildMarkerRegion*>& characterRegions) {
    for (ChildMarkerRegion* region : _allRegions)
        if (region->IsCharacterInBounds(character)) characterRegions.push_back(region);
}

void ChildMarkerRegion::RegisterRegion(ChildMarkerRegion* region) {
    // A second entry for the same region would make every query return it twice.
    if (region == nullptr || std::find(_allRegions.begin(), _allRegions.end(), region) != _allRegions.end())
        return;
    _allRegions.push_back(region);
}

void ChildMarkerRegion::UnRegisterRegion(ChildMarkerRegion* region) {
    std::erase(_allRegions, region);
}

// Regions sharing a marker get the same index and so the same colour: markers M, N, M give 0, 1,
// 0. A region not yet in the list gets the list's size as its own index, and is then compared with
// every entry.
int ChildMarkerRegion::ColourIndex() const {
    const float now = engine::Time::time();
    if (_listAllRegions.empty() || now - _timeRegionsGotUpdated >= kRegionListRefreshSeconds) {
        _listAllRegions = engine::FindObjectsOfTypeIncludingInactive<ChildMarkerRegion>();
        _timeRegionsGotUpdated = now;
    }
    const auto own = std::find(_listAllRegions.begin(), _listAllRegions.end(), this);
    const int ownIndex = static_cast<int>(own - _listAllRegions.begin());
    for (int i = 0; i < ownIndex; ++i) {
        const ChildMarkerRegion* other = _listAllRegions[static_cast<std::size_t>(i)];
        // Regions without a marker count as sharing one.
        if (other->childMarker.Get() == childMarker.Get()) return i;
    }
    return ownIndex;
}

void ChildMarkerRegion::OnDrawGizmos() const {
    const engine::Transform* marker = childMarker.Get();
    // This call must precede the lookup below, because it may rebuild the list in which ownIndex
    // is measured.
    const int index = ColourIndex();
    engine::Color colour = ColorUtil::GetColor(index);
    colour.a = kGizmoAlpha;
    engine::GizmoRecorder::SetColor(colour);
    engine::GizmoRecorder::DrawCube(_bounds.center, _bounds.size());
    // The sphere is drawn once per marker, by the first region that uses it.
    const auto own = std::find(_listAllRegions.begin(), _listAllRegions.end(), this);
    const int ownIndex = static_cast<int>(own - _listAllRegions.begin());
    if (marker != nullptr && index == ownIndex)
        engine::GizmoRecorder::DrawSphere(marker->position(), kMarkerSphereRadius);
}

void ChildMarkerRegion::RegisterType(engine::TypeBuilder<ChildMarkerRegion>& builder) {
    builder.Field("size", &ChildMarkerRegion::size).Field("childMarker", &ChildMarkerRegion::childMarker);
}
