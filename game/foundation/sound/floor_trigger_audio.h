#pragma once
// FloorTriggerAudio: plays an on and an off sound when the trigger on its object (a floor switch)
// changes state. The state at start, and states a resume replay reaches, make no sound.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "game/logic/trigger.h"

class FloorTriggerAudio : public engine::Behaviour {
  public:
    /// Sound event names; empty ones post nothing.
    std::string onEvent;
    std::string offEvent;

    void Start() override;
    void LateUpdate() override;
    /// Takes the trigger's state as already sounded (the replay calls it after rebuilding the scene).
    void ForceSyncWithTrigger();

    bool triggerActive() const { return _triggerActive; }

  private:
    engine::Ref<GameLogic::Trigger> _trigger;
    bool _triggerActive = false;
};
