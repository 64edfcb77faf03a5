#pragma once
// BookShelfButton: the open book's play button. A tap locks world input, plays the shelf's fade-out
// and loads the book's scene through the loading scene.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/routine.h"
#include "game/foundation/input/i_touch_driver.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class BookShelfButton : public engine::Behaviour, public ITouchDriver {
  public:
    /// Seconds between the fade-out's start and the scene load.
    static constexpr float kLeaveDelay = 0.9f;

    std::string sceneName;

    engine::Routine FadeThenLeave();

    void TouchBegan(GameTouch&) override {}
    void TouchStationary(GameTouch&) override {}
    void TouchMoved(GameTouch&) override {}
    void TouchEnded(GameTouch&) override {}
    /// Ignored without a scene name.
    void OnTap(GameTouch& touch) override;
    bool Enabled() override { return true; }
    bool CanHandleTap(GameTouch&) override { return true; }
    bool CanHandleDrag(GameTouch&) override { return false; }
    std::string GetDriverName() override;

    static void RegisterType(engine::TypeBuilder<BookShelfButton>& builder);
};
