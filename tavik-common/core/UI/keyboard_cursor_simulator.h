#pragma once
// KeyboardCursorSimulator: drives the UI cursor simulator on its object from the arrow keys (move) and
// the space bar (press and release).

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "tavik-common/core/UI/ui_cursor_simulator.h"

namespace TavikCommon {

class KeyboardCursorSimulator : public engine::Behaviour {
  public:
    void Start() override;
    void Update() override;

  private:
    engine::Ref<UICursorSimulator> _simulator;
};

}  // namespace TavikCommon
