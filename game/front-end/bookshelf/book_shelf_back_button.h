#pragma once
// BookShelfBackButton: the open book's back button; a tap closes the book it sits on.

#include <string>

#include "engine/core/behaviour.h"
#include "game/foundation/input/i_touch_driver.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class BookShelfBackButton : public engine::Behaviour, public ITouchDriver {
  public:
    void TouchBegan(GameTouch&) override {}
    void TouchStationary(GameTouch&) override {}
    void TouchMoved(GameTouch&) override {}
    void TouchEnded(GameTouch&) override {}
    /// Closes the book on the button's parent.
    void OnTap(GameTouch& touch) override;
    bool Enabled() override { return true; }
    bool CanHandleTap(GameTouch&) override { return true; }
    bool CanHandleDrag(GameTouch&) override { return false; }
    std::string GetDriverName() override;

    static void RegisterType(engine::TypeBuilder<BookShelfBackButton>& builder);
};
