#pragma once
// MoverMomentumSensor: a mover turning faster than a fraction (the threshold) of its top angular
// speed, limits.maxAngularVelocity; the ratio is clamped to 0..1 and compared strictly, so a threshold
// of 0 holds whenever the mover turns at all. A top speed of 0 or less has no ratio: any turn then
// counts as full speed and no turn as none.

#include "engine/core/object.h"
#include "game/logic/sensor.h"

namespace engine {
template <class T>
class TypeBuilder;
}
class Mover;

namespace GameLogic {

class MoverMomentumSensor : public Sensor {
  public:
    Mover* mover() const;
    void mover(Mover* value);
    float threshold() const { return _threshold; }
    void threshold(float value) { _threshold = value; }
    /// Not read.
    bool isMoving = false;

    /// Without a mover: an error line; the sensor then never holds.
    void Start() override;
    void Update() override;
    bool AreConditionsMet() override { return _conditionsMetThisFrame; }

    /// The turning speed as a fraction of the top speed, in 0..1.
    static float SpeedRatio(float angularSpeed, float maxAngularVelocity);

    static void RegisterType(engine::TypeBuilder<MoverMomentumSensor>& builder);

  private:
    engine::Ref<Mover> _mover;
    float _threshold = 0.0f;
    bool _conditionsMetThisFrame = false;
};

}  // namespace GameLogic
