#pragma once
// DoubleTapButton: a button that clicks only on the second of two clicks at most RESET_TIME apart in
// unscaled time.

#include "engine/ui/button.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class DoubleTapButton : public engine::Button {
  public:
    /// Unscaled seconds within which the second click must follow.
    static constexpr float RESET_TIME = 0.5f;

    void OnPointerClick(engine::PointerEventData& eventData) override;

    int tapCount() const { return _tapCount; }

  private:
    float _lastTap = 0.0f;
    int _tapCount = 0;
};
