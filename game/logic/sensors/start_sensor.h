#pragma once
// StartSensor: holds in the first frames of the scene, until its own per-frame step has run twice, and
// never again. Whether the trigger asking it steps before or after it in a frame decides in how many
// frames the trigger sees it hold.

#include "game/logic/sensor.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace GameLogic {

class StartSensor : public Sensor {
  public:
    /// Where the count stops.
    static constexpr int kFramesHeld = 2;

    void Update() override {
        if (_frameCount < kFramesHeld) ++_frameCount;
    }
    bool AreConditionsMet() override { return _frameCount < kFramesHeld; }

    static void RegisterType(engine::TypeBuilder<StartSensor>& builder);

  private:
    int _frameCount = 0;
};

}  // namespace GameLogic
