#pragma once
// CumulativeSensor: holds once it has been told often enough; nothing resets the count. Scene logic
// tells it by name (IncrementTrigger).

#include "game/logic/sensor.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace GameLogic {

class CumulativeSensor : public Sensor {
  public:
    int minCountToTrigger = 2;

    bool AreConditionsMet() override { return _currentCount >= minCountToTrigger; }
    void IncrementTrigger() { ++_currentCount; }

    int currentCount() const { return _currentCount; }

    static void RegisterType(engine::TypeBuilder<CumulativeSensor>& builder);

  private:
    int _currentCount = 0;
};

}  // namespace GameLogic
