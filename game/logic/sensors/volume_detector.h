#pragma once
// VolumeDetector: one box of a multi-volume sensor, which hands it the sensor's target list at its start
// step (every detector of the sensor then reads that one list). A detector not handed a list reads its
// own.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "game/logic/sensors/detail/face_box.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace GameLogic {

class MultiVolumeSensor;

class VolumeDetector : public engine::Behaviour {
  public:
    /// Missing entries are skipped.
    std::vector<engine::Ref<engine::Transform>> targetObjects;
    /// The box's full size, centred on the detector.
    engine::Vector3 size = detail::kDefaultBoxSize;
    /// Every present target must be inside (and at least one present).
    bool allObjectsMustBeInBounds = false;
    /// Only tint the box the authoring tool draws.
    engine::Color _presentColor{0.0f, 1.0f, 0.0f, 0.2f};
    engine::Color _notPresentColor{1.0f, 0.0f, 0.0f, 0.2f};

    void UpdateBounds();
    /// Rebuilds the box; false without targets.
    bool IsObjectInBounds();
    /// Editor drawing: the box, tinted by whether a target is in it now.
    void OnDrawGizmos();

    /// From now on the sensor's list is read in place of this detector's own, while the sensor lives.
    void ShareTargetObjectsOf(MultiVolumeSensor* sensor);
    /// The list read: the sharing sensor's, else this detector's own.
    const std::vector<engine::Ref<engine::Transform>>& TargetObjects() const;

    const engine::Bounds& bounds() const { return _bounds; }

    static void RegisterType(engine::TypeBuilder<VolumeDetector>& builder);

  private:
    engine::Bounds _bounds;
    engine::Ref<MultiVolumeSensor> _sharingSensor;
};

}  // namespace GameLogic
