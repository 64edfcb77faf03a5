/*
 * Counts left clicks and presses the button on the second one in time, measuring the gap from the
 * latest click.
 */
#include "game/front-end/widgets/double_tap_button.h"

#include "engine/core/time.h"
#include "engine/ui/pointer_event_data.h"

void DoubleTapButton::OnPointerClick(engine::PointerEventData& eventData) {
    if (eventData.button != engine::PointerButton::Left) return;
    const float now = engine::Time::unscaledTime();
    if (now - _lastTap > RESET_TIME) _tapCount = 0;
    _lastTap = now;
    ++_tapCount;
    if (_tapCount >= 2) {
        Press();
        // Starts a new pair: clicks at 0, 0.3 and 0.6 s press once, at 0.3, and the third counts
        // as a first click.
        _tapCount = 0;
    }
}
