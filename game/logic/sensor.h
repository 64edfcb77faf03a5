#pragma once
// Sensor: one condition of a trigger (a character on a face, a mover at an angle). The owning trigger
// asks every one of its sensors each frame whether it holds, and tells them when it fires, so that a
// sensor can react. Asking must be cheap and must not allocate: every enabled trigger asks every frame.

#include <string>
#include <string_view>

#include "engine/core/behaviour.h"

namespace GameLogic {

class Sensor : public engine::Behaviour {
  public:
    /// Whether the condition holds now. A sensor may keep state as it is asked.
    virtual bool AreConditionsMet() = 0;
    /// The owning trigger fired on or off.
    virtual void TriggerOn() {}
    virtual void TriggerOff() {}

    /// The sensor's designer fields, through its registered type, as a JSON object.
    std::string ToJson() const;
    /// Reads the designer fields present in the text; a malformed text logs an error line and leaves the
    /// sensor as it was.
    void FromJson(std::string_view json);
};

}  // namespace GameLogic
