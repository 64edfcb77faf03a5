#pragma once
// TestLocomotion: a locomotion that tests place by hand: the step through the locomotion's own step, and
// the moving flag that only the walking locomotions set otherwise.

#include "game/characters/base_character_locomotion.h"
#include "game/world/nav/nav_face.h"

namespace testkit {

class TestLocomotion : public BaseCharacterLocomotion {
  public:
    /// What GetDestination answers.
    NavFace* destination = nullptr;
    NavFace* GetDestination() const override { return destination; }

    void SetMoving(bool moving) { _moving = moving; }

    /// A plain step from one face to another (both may be the same face) at the given progress.
    void Place(NavFace* from, NavFace* to, float progress, bool moving) {
        currentStep()->SetStep(from, nullptr, to, nullptr, progress, 0.5f);
        _moving = moving;
    }
    /// Takes the character off the graph: no faces.
    void Unplace() {
        currentStep()->SetStep(nullptr, nullptr, nullptr, nullptr, 0.0f, 0.5f);
        _moving = false;
    }
};

}  // namespace testkit
