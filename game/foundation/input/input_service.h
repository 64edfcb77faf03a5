#pragma once
// InputService: the scene's input service. Each frame it runs the pointer reader, then the touch
// reader, which routes finger 0 to touch drivers, the tap recogniser and tap-to-walk; in landscape it
// also drives the cursor. Menus, sequences and logic nodes lock and unlock all touch input with
// Disable and Enable. Its per-frame step comes first in the frame, so drivers act on this frame's
// routing (see game_execution_order.cpp).

#include "engine/core/object.h"
#include "game/foundation/input/keyboard_input.h"
#include "game/foundation/input/mouse_input.h"
#include "game/foundation/input/touch_input.h"
#include "game/foundation/services/interface_ref.h"
#include "qn-common/Cursor/i_cursor_listener.h"
#include "tavik-common/core/General/service.h"

class InputService : public Service<InputService> {
  public:
    MouseInput mouseInput;
    KeyboardInput keyboardInput;
    /// A scene may override its settings (interactionOnMove, tapSettings).
    TouchInput touchInput;

    void Start() override;
    void Update() override;

    /// Unlocks touch input.
    void Enable();
    /// Locks touch input and ends every touch through its owner: a touch still watched by its tap
    /// recogniser completes as a tap, a drag ends at its driver.
    void Disable();
    bool GetInputState() const { return _enabledInput; }

    /// Replaces the cursor listener; null clears it.
    void AddListener(QNCommon::ICursorListener* cursor) {
        _cursorListener = InterfaceRef<QNCommon::ICursorListener>(cursor);
    }
    void RemoveListener() { _cursorListener = {}; }
    QNCommon::ICursorListener* cursorListener() const { return _cursorListener.Get(); }

  private:
    bool _enabledInput = true;
    InterfaceRef<QNCommon::ICursorListener> _cursorListener;
};
