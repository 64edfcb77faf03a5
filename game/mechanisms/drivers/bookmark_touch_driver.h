#pragma once
// BookmarkTouchDriver: a tap on the object plays a bookmark of the scene's logic, once or on every
// tap. It takes taps only, never drags. The collector finds it at scene set-up like any driver.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "game/foundation/input/i_touch_driver.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine
namespace GameLogic {
class Bookmark;
}  // namespace GameLogic

class BookmarkTouchDriver : public engine::Behaviour, public ITouchDriver {
  public:
    engine::Ref<GameLogic::Bookmark> bookmarkToPlay;
    /// Every tap plays the bookmark, not only the first.
    bool repeat = false;
    bool readyToPlay = true;

    void TouchBegan(GameTouch& touch) override {}
    void TouchStationary(GameTouch& touch) override {}
    void TouchMoved(GameTouch& touch) override {}
    void TouchEnded(GameTouch& touch) override {}
    /// Without a sequencer the tap is spent with an error line, as if it had played.
    void OnTap(GameTouch& touch) override;
    bool Enabled() override { return true; }
    bool CanHandleTap(GameTouch& touch) override { return true; }
    bool CanHandleDrag(GameTouch& touch) override { return false; }
    std::string GetDriverName() override { return "BookmarkTouchDriver"; }

    static void RegisterType(engine::TypeBuilder<BookmarkTouchDriver>& builder);
};
