#pragma once
// MouseInput: the pointer reader of the input service. While primary button 0 is held or released, it
// fills finger 0's record from the pointer, so the editor and desktop play with the pointer as with a
// finger; it also shows presses on the landscape cursor and passes it the pointer every frame. A press
// and release within one frame read as Began, and the touch ends in the next frame.

#include <cstdint>

#include "engine/math/vector2.h"
#include "game/foundation/services/interface_ref.h"
#include "qn-common/Cursor/i_cursor_listener.h"

class GameTouch;
class TouchInput;

class MouseInput {
  public:
    /// The touch reader belongs to the same input service as this reader. The listener may be null.
    void Initalise(TouchInput* touchInput, QNCommon::ICursorListener* cursorListener);

    /// The frame step.
    void Update() { ReadInput(); }
    void ReadInput();
    /// Fills the record from the pointer while the button is held or released this frame: Began on a
    /// press (a press wins over a release in the same frame), Ended on a release, else Moved or Stationary.
    void PopulateGameTouchFromMouse(GameTouch& touch, std::int32_t button);
    /// Passes the pointer position to the cursor, whether input is enabled or not.
    void AlwaysUpdate();

  private:
    TouchInput* _touchInput = nullptr;
    /// Set at initialisation: the pointer stands in for finger 0.
    bool _fakeGameTouch = false;
    /// A press and release fell into one frame: that frame began the touch, the next one ends it.
    bool _releasePending = false;
    InterfaceRef<QNCommon::ICursorListener> _cursorListener;
};
