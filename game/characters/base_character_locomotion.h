#pragma once
// BaseCharacterLocomotion: the base of the components that move a character over the navigation graph,
// as navigation, the doors and the movers read it: the step under way, the face the character counts
// as standing on, and the link types it may cross. The walking variants fill the step in.

#include <cstdint>
#include <optional>

#include "engine/core/behaviour.h"
#include "engine/math/quaternion.h"
#include "game/characters/loco_step.h"

class NavFace;

class BaseCharacterLocomotion : public engine::Behaviour {
  public:
    /// NavEdgeLink::NavLinkType bits the character may cross, plus Blocker (16) to ignore blockers.
    std::int32_t navPermissions = 0;

    /// The start face while the step's progress is at most its halfway value, else the end face; none
    /// without a step.
    NavFace* currentFace() const;
    /// Null without a step under way. Valid until the step changes.
    const LocoStep* currentStep() const { return _currentStep ? &*_currentStep : nullptr; }
    bool isMoving() const { return _isMoving; }
    /// False lets the mover's character detector ignore this character.
    virtual bool shouldRetractHandles() const { return true; }
    /// Places the character on the face at once; the base does nothing.
    virtual void Teleport(NavFace* destination, engine::Quaternion orientation);

    /// Until the walking locomotion drives these, callers set the step and the moving flag directly.
    void SetCurrentStep(const LocoStep& step) { _currentStep = step; }
    void ClearCurrentStep() { _currentStep.reset(); }
    void SetMoving(bool moving) { _isMoving = moving; }

  private:
    std::optional<LocoStep> _currentStep;
    bool _isMoving = false;
};
