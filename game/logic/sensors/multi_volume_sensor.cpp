/*
 * Gathers the volume detectors on and below its object at the start step, links them to this
 * sensor's target list, then polls them each step and stores whether one reports an object inside.
 */
#include "game/logic/sensors/multi_volume_sensor.h"

#include "engine/core/game_object.h"
#include "engine/reflect/type_builder.h"
#include "game/logic/sensors/volume_detector.h"
#include "tavik-common/core/Console/d.h"

namespace GameLogic {

void MultiVolumeSensor::Start() {
    std::vector<VolumeDetector*> found;
    gameObject()->GetComponentsInChildren(found);
    // Replaces whatever the registered field held before.
    _volumeDetectors.assign(found.begin(), found.end());
    for (VolumeDetector* detector : found) detector->ShareTargetObjectsOf(this);
    if (found.empty())
        D::Error("Logic", "MultiVolumeSensor has no VolumeDetector on or below it: it never holds", this);
}

void MultiVolumeSensor::Update() {
    _objectIsInVolumes = false;
    for (const engine::Ref<VolumeDetector>& detector : _volumeDetectors)
        if (detector && detector->IsObjectInBounds()) {
            // One hit settles the answer; the detectors after it are not asked this frame.
            _objectIsInVolumes = true;
            return;
        }
}

void MultiVolumeSensor::RegisterType(engine::TypeBuilder<MultiVolumeSensor>& builder) {
    builder.Field("targetObjects", &MultiVolumeSensor::targetObjects)
        .Field("_volumeDetectors", &MultiVolumeSensor::_volumeDetectors)
        .Field("_objectIsInVolumes", &MultiVolumeSensor::_objectIsInVolumes);
}

}  // namespace GameLogic
