#pragma once
// ICursorListener: what the input service and the scene's UI host tell the landscape cursor. The
// cursor follows the pointer, shows presses, and dims while game or UI input is locked.

#include "engine/math/vector2.h"

namespace QNCommon {

class ICursorListener {
  public:
    virtual ~ICursorListener() = default;

    /// Game input unlocked (the input service's Enable).
    virtual void EnableGameCursor() = 0;
    /// Game input locked (the input service's Disable).
    virtual void DisableGameCursor() = 0;
    /// UI input unlocked (the UI host's input blocker lifted).
    virtual void EnableUICursor() = 0;
    virtual void DisableUICursor() = 0;
    /// The primary pointer button went down.
    virtual void ShowClickedCursor() = 0;
    /// The primary pointer button came up.
    virtual void ShowDefaultCursor() = 0;
    /// Every frame, with the pointer position in screen pixels.
    virtual void OnUpdate(engine::Vector2 screenPosition) = 0;
    virtual void SetIsOverUI(bool state) = 0;
    virtual void ShowCursor() = 0;
    virtual void HideCursor() = 0;
};

}  // namespace QNCommon
