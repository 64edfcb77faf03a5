#pragma once
// ChildMarkerRegion: a designer-placed box that tells a following child where to go when the character
// it follows stands somewhere the child cannot simply reach. The box holds the navigation faces whose
// centres lie inside it; while the followed character stands on one of them, the child's follow
// behaviour walks to the face nearest the region's marker instead.
//
// The faces are collected in the start step and again whenever the box has moved since its last scan.
// The transform's changed flag is shared with other readers and new transforms start with it set, so
// the region compares the box it scanned with the box it has rather than reading (or clearing) the flag.

#include <array>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/math/bounds.h"
#include "engine/math/vector3.h"

namespace engine {
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine
class BaseCharacterLocomotion;
class NavFace;
class NavService;

class ChildMarkerRegion : public engine::Behaviour {
  public:
    static constexpr int MAX_NUM_FACES = 50;

    engine::Vector3 size{1.0f, 1.0f, 1.0f};
    engine::Ref<engine::Transform> childMarker;

    void Start() override;
    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnDrawGizmos() const;

    NavFace* GetFaceWhereChildShouldMove() const { return _destinationFace; }
    /// True when the character's current face is one of this region's faces.
    bool IsCharacterInBounds(const BaseCharacterLocomotion* character) const;

    int numRegionFaces() const { return _numRegionFaces; }
    NavFace* regionFace(int index) const;
    const engine::Bounds& bounds() const { return _bounds; }
    /// How many times the faces were collected (the start step's scan included).
    int scanCount() const { return _scanCount; }

    /// Appends, in enabling order, every enabled region holding the character's current face. The
    /// caller clears its list first.
    static void GetChildMarkerRegionsForCharacter(const BaseCharacterLocomotion* character,
                                                  std::vector<ChildMarkerRegion*>& characterRegions);
    static void RegisterRegion(ChildMarkerRegion* region);
    static void UnRegisterRegion(ChildMarkerRegion* region);
    static const std::vector<ChildMarkerRegion*>& allRegions() { return _allRegions; }

    static void RegisterType(engine::TypeBuilder<ChildMarkerRegion>& builder);

  private:
    void UpdateBounds();
    void UpdateFaces();
    bool BoxMovedSinceScan() const;
    /// The index, among all regions of the scene, of the first one sharing this region's marker.
    int ColourIndex() const;

    NavService* _navService = nullptr;
    engine::Bounds _bounds;
    NavFace* _destinationFace = nullptr;
    int _numRegionFaces = 0;
    std::array<NavFace*, MAX_NUM_FACES> _regionFaces{};
    bool _scanned = false;
    engine::Vector3 _scannedCentre;
    engine::Vector3 _scannedSize;
    int _scanCount = 0;

    static std::vector<ChildMarkerRegion*> _allRegions;
    static std::vector<ChildMarkerRegion*> _listAllRegions;
    static float _timeRegionsGotUpdated;
};
