#pragma once
// Magnet: one magnet of a swapper block; the block is the magnet's parent. When its swapper asks, the
// magnet keeps hold of its attach point while that point stays powered, or else takes the nearest
// powered registered point whose path since the previous frame (lengthened by `range` at both ends)
// passes within `range` of the magnet; then it moves and turns the whole block so that the magnet sits
// on the point face to face, its roll snapped to the nearest quarter turn of the point's up.
//
// Each point's position at the end of the previous swapper step is kept per point, keyed by the point's
// instance id (never reused, unlike an address), and kept after the point leaves the registry.
//
// Virtual step: Magnetise (FuseMagnet replaces it).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/reflect/type_builder.h"
#include "game/foundation/services/component_register_service.h"
#include "game/mechanisms/magnets/magnet_attach_point.h"
#include "game/mechanisms/magnets/magnets_constants.h"

class Magnet : public engine::Behaviour {
  public:
    /// World units: the capture distance, and how far a point's path is lengthened at both ends.
    float range = kMagnetDefaultRange;
    /// Never captured by this magnet.
    engine::Ref<MagnetAttachPoint> ignorePoint;

    /// Reset, then the registered points and their first positions.
    void Start() override;

    /// Keeps or chooses the point, then aligns the block on it. A magnet without a parent, or whose
    /// orientation was never recorded, moves nothing.
    virtual void Magnetise();

    bool HasActiveAttachPoint() const { return static_cast<bool>(_activeAttachPoint); }
    MagnetAttachPoint* CurrentAttachPoint() const { return _activeAttachPoint.Get(); }

    /// Records the block's rotation relative to the magnet; without a parent logs an error line and
    /// records nothing.
    void Reset();
    /// Adds the current position of every registered point not yet known.
    void UpdatePreviousFrameDictionary();
    /// Every registered point's known position becomes its current one.
    void UpdatePreviousFrameAttachPointPositions();

    /// The registered point nearest the magnet along its recent path, within range: powered, not
    /// ignorePoint; ties keep the earlier registered. None when there is none.
    MagnetAttachPoint* GetClosestPoweredAttachPoint();
    /// Distance from testPoint to the line through the segment lengthened by range at both ends, or
    /// the largest float when the projection falls outside it. A segment of no length gives the
    /// plain distance to lineBegin.
    float DistanceOfPointFromLineSegment(engine::Vector3 lineBegin, engine::Vector3 lineEnd,
                                         engine::Vector3 testPoint) const;
    /// A cheap bound: true only when DistanceOfPointFromLineSegment would surely not come within range.
    bool SurelyOutOfRange(engine::Vector3 lineBegin, engine::Vector3 lineEnd,
                          engine::Vector3 testPoint) const;
    /// The turn about the aligned forward axis that takes the magnet's up (after rp) to the quarter turn
    /// of the point's up nearest it.
    engine::Quaternion GetRollRotation(engine::Quaternion rp, const MagnetAttachPoint& point) const;

    /// The position kept for the point, if any.
    std::optional<engine::Vector3> PreviousFramePosition(const MagnetAttachPoint& point) const;
    std::size_t previousFramePositionCount() const { return _attachPointsPreviousFramePosition.size(); }
    engine::Quaternion magnetPieceOrientationRelativeToMe() const {
        return _magnetPieceOrientationRelativeToMe;
    }
    bool hasRecordedOrientation() const { return _hasRecordedOrientation; }

    /// Editor view: a line along the magnet's forward direction.
    void OnDrawGizmos() const;

    static void RegisterType(engine::TypeBuilder<Magnet>& builder);

  protected:
    /// Takes the service's list (once per service: the view follows later registrations); keeps the last
    /// one when the service is gone.
    void FetchAttachPoints();

  private:
    /// The kept position of the index-th registered point, added at its current position when unknown.
    engine::Vector3& PreviousPosition(std::size_t index, const MagnetAttachPoint& point);

    /// Per index of the registered list, the point last seen there and its entry in the map, so a steady
    /// list finds its entries without hashing. Map entries are never erased, so the pointers stay valid.
    struct KnownPoint {
        std::int64_t id = -1;
        engine::Vector3* previous = nullptr;
    };

    engine::Ref<MagnetAttachPoint> _activeAttachPoint;
    std::optional<ComponentRegisterService::View<MagnetAttachPoint>> _attachPoints;
    engine::Ref<ComponentRegisterService> _attachPointsSource;
    std::unordered_map<std::int64_t, engine::Vector3> _attachPointsPreviousFramePosition;
    std::vector<KnownPoint> _knownPoints;
    engine::Quaternion _magnetPieceOrientationRelativeToMe = engine::Quaternion::identity;
    bool _hasRecordedOrientation = false;
};
