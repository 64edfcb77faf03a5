#pragma once
// MultiVolumeSensor: holds while some of its tracked objects is inside one of the boxes (VolumeDetector)
// on its object and below it, which all read the sensor's own target list. The answer is worked out in
// the sensor's own per-frame step, so a trigger stepping first reads the previous frame's.

#include <vector>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "game/logic/sensor.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace GameLogic {

class VolumeDetector;

class MultiVolumeSensor : public Sensor {
  public:
    /// Shared with every detector from the start step on.
    std::vector<engine::Ref<engine::Transform>> targetObjects;
    /// Gathered at the start step.
    std::vector<engine::Ref<VolumeDetector>> _volumeDetectors;
    bool _objectIsInVolumes = false;

    /// Gathers the detectors and hands them the list; without a detector, an error line.
    void Start() override;
    void Update() override;
    bool AreConditionsMet() override { return _objectIsInVolumes; }

    static void RegisterType(engine::TypeBuilder<MultiVolumeSensor>& builder);
};

}  // namespace GameLogic
