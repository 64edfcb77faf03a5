#pragma once
// travelCalculator: times a stretch of play for designers. Scene logic starts and ends the timer by
// name; the elapsed real time goes to the log as a bare number of seconds.

#include "engine/core/behaviour.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class travelCalculator : public engine::Behaviour {
  public:
    /// Real seconds since start-up when the timer started.
    float timeAtStart = 0.0f;

    void StartTimer();
    void EndTimer();

    static void RegisterType(engine::TypeBuilder<travelCalculator>& builder);
};
