/*
 * Turns finger swipes into the developer panel's horizontal position. Each Update first refreshes
 * the tracked touches, then runs the hidden, dragging and showing states on them, and eases the
 * panel to its end once no finger is tracked. Positions are viewport fractions, so a finger's x
 * serves directly as the shown scalar. The last lifted finger leads through RemoveTracked to
 * InputEnded, which picks open or closed; Toggle takes the same way without touches. When the
 * console reports its panel hidden, touches and state are dropped.
 */
#include "tavik-common/developer-panel/developer_panel_swipe_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/camera.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "tavik-common/developer-panel/developer_panel.h"
#include "tavik-common/developer-panel/developer_panel_touch_helper.h"

namespace TavikCommon {

using platform::debug_console::DebugConsole;

namespace {

engine::Vector3 ScreenPoint(const engine::Touch& touch) {
    const engine::Vector2 position = DeveloperPanelTouchHelper::GetScreenPosition(touch);
    return engine::Vector3(position.x, position.y, 0.0f);
}

}  // namespace

DeveloperPanelSwipeController::DeveloperPanelSwipeController() {
    _trackedTouches.reserve(kTrackedTouchCapacity);
}

// Tests where the touch began, so a finger that wanders to the left edge later cannot pull the
// panel in. Both limits are inclusive.
bool DeveloperPanelSwipeController::CanStartDraggingFromHidden(engine::Vector2 startPos,
                                                               engine::Vector2 currentPosition) {
    return startPos.x <= kStartEdge && std::abs(currentPosition.x - startPos.x) >= kMinTravel;
}

void DeveloperPanelSwipeController::Start() {
    _settings = DeveloperPanel::settings;
    // The finger count is copied once, while the speed is read through the reference during a
    // transition, so only the speed follows a later change to the asset.
    if (const DeveloperPanelSettings* settings = _settings.Get())
        _swipeFingerCount = settings->swipeFingerCount;
    ConnectConsole();
}

// A subscription of 0 means not connected, which makes Update call this again until a console
// exists. The callback checks its Ref, so a notice after this controller is gone does nothing.
void DeveloperPanelSwipeController::ConnectConsole() {
    DebugConsole* console = DebugConsole::Instance();
    if (console == nullptr) return;
    _console = engine::Ref<DebugConsole>(console);
    const engine::Ref<DeveloperPanelSwipeController> self(this);
    _subscription = console->OnPanelVisibilityChanged.Add([self](bool isVisible) {
        if (DeveloperPanelSwipeController* controller = self.Get())
            controller->DebugPanelVisibility(isVisible);
    });
}

void DeveloperPanelSwipeController::OnDestroy() {
    if (DebugConsole* console = _console.Get(); console != nullptr && _subscription != 0)
        console->OnPanelVisibilityChanged.Remove(_subscription);
    _subscription = 0;
}

void DeveloperPanelSwipeController::Update() {
    if (_subscription == 0) ConnectConsole();  // a console that came after the panel
    PopulateInput();
    UpdateSwiping();
    if (!_doEndTransition || !_trackedTouches.empty()) return;
    const float speed =
        _settings ? _settings->swipeTransitionSpeed : DeveloperPanelSettings().swipeTransitionSpeed;
    // Covers a share of the remaining gap: at speed 7.6 a frame of 0.1 s gives 0.76, so 0 moves to
    // 0.76 on the way to 1. The clamp keeps a long frame from overshooting, and unscaled time
    // keeps the slide running when game time is stopped.
    const float step = std::clamp(engine::Time::unscaledDeltaTime() * speed, 0.0f, 1.0f);
    _currScaler += (_targetScaler - _currScaler) * step;
    if (std::abs(_targetScaler - _currScaler) <= kSnapDistance) {
        _currScaler = _targetScaler;
        _doEndTransition = false;
    }
    if (DeveloperPanel* panel = DeveloperPanel::Instance()) panel->SetShownScalar(_currScaler);
}

void DeveloperPanelSwipeController::PopulateInput() {
    // The walk covers every touch of the frame; `remaining` counts down apart from it, so that fingers
    // lifted in the same frame release once, after the last of them.
    const int count = DeveloperPanelTouchHelper::touchCount();
    int remaining = count;
    const engine::Camera* camera = engine::Camera::main();
    for (int i = 0; i < count; ++i) {
        const engine::Touch touch = DeveloperPanelTouchHelper::GetTouch(i);
        switch (touch.phase) {
            case engine::TouchPhase::Began:
                if (camera != nullptr) {
                    const engine::Vector3 viewport = camera->ScreenToViewportPoint(ScreenPoint(touch));
                    const engine::Vector2 position(viewport.x, viewport.y);
                    _trackedTouches.push_back({touch.fingerId, position, position});
                }
                break;
            case engine::TouchPhase::Ended:
            case engine::TouchPhase::Canceled:
                RemoveTracked(touch.fingerId, remaining);
                break;
            case engine::TouchPhase::Moved:
            case engine::TouchPhase::Stationary:
                if (camera != nullptr) {
                    const engine::Vector3 viewport = camera->ScreenToViewportPoint(ScreenPoint(touch));
                    for (TrackedTouch& tracked : _trackedTouches)
                        if (tracked.fingerId == touch.fingerId)
                            tracked.SetCurrentPosition({viewport.x, viewport.y});
                }
                break;
        }
    }
}

// `remaining` starts at the frame's touch count: with two tracked fingers, lifting one leaves 1
// and the drag goes on, lifting both reaches 0 and ends it.
void DeveloperPanelSwipeController::RemoveTracked(int fingerId, int& remaining) {
    // The size is read again on each pass because InputEnded can close the panel, and a hidden
    // notice from the console empties this list.
    for (std::size_t i = 0; i < _trackedTouches.size();) {
        if (_trackedTouches[i].fingerId != fingerId) {
            ++i;
            continue;
        }
        _trackedTouches.erase(_trackedTouches.begin() + static_cast<std::ptrdiff_t>(i));
        if (--remaining <= 0) InputEnded();
    }
}

void DeveloperPanelSwipeController::UpdateSwiping() {
    DeveloperPanel* panel = DeveloperPanel::Instance();
    const int needed = _swipeFingerCount;
    const int tracked = static_cast<int>(_trackedTouches.size());
    switch (_devPanelState) {
        case DevPanelInputState::PanelHidden:
            if (tracked < needed) return;
            for (const TrackedTouch& touch : _trackedTouches) {
                if (!CanStartDraggingFromHidden(touch.viewportStartPos, touch.viewportCurrentPos)) continue;
                _devPanelState = DevPanelInputState::PanelDragging;
                const float x = touch.viewportCurrentPos.x;  // copied: Open may clear the touches
                if (panel != nullptr) panel->Open();
                _currScaler = x;
                if (panel != nullptr) panel->SetShownScalar(x);
                return;
            }
            return;
        case DevPanelInputState::PanelDragging: {
            if (_trackedTouches.empty()) return;
            // The first tracked finger leads, even when another one started the drag, and the
            // required finger count no longer matters here.
            const float x = _trackedTouches.front().viewportCurrentPos.x;
            _currScaler = x;
            if (panel != nullptr) panel->SetShownScalar(x);
            _currProgress = 1.0f - x;
            return;
        }
        case DevPanelInputState::PanelShowing:
            if (tracked < needed) return;
            for (const TrackedTouch& touch : _trackedTouches) {
                if (touch.viewportStartPos.x >= kReturnEdge &&
                    std::abs(touch.viewportCurrentPos.x - touch.viewportStartPos.x) >= kMinTravel) {
                    // Only the state changes now; the panel starts to follow the finger on the
                    // next Update.
                    _devPanelState = DevPanelInputState::PanelDragging;
                    return;
                }
            }
            return;
    }
}

void DeveloperPanelSwipeController::InputEnded() {
    if (_doEndTransition || _devPanelState != DevPanelInputState::PanelDragging) return;
    _doEndTransition = true;
    bool open = false;
    if (_currProgress < 0.0f) {
        _currProgress = 0.0f;
        open = true;
    } else if (_currProgress > 1.0f) {
        _currProgress = 1.0f;
    } else {
        open = _currProgress <= 0.5f;
    }
    DeveloperPanel* panel = DeveloperPanel::Instance();
    if (open) {
        if (panel != nullptr) panel->Open();
        _devPanelState = DevPanelInputState::PanelShowing;
        _targetScaler = 1.0f;
    } else {
        _targetScaler = 0.0f;
        if (panel != nullptr) panel->Close();
        _devPanelState = DevPanelInputState::PanelHidden;
    }
}

// A transition still pending after this finds both scalers at 0 and ends on its next step.
void DeveloperPanelSwipeController::ClearTouches() {
    _trackedTouches.clear();
    _devPanelState = DevPanelInputState::PanelHidden;
    _targetScaler = 0.0f;
    _currScaler = 0.0f;
}

// Plays a finished drag: from hidden, progress 0 makes InputEnded open; from showing, progress 1
// makes it close. The transition flag is cleared first because InputEnded returns at once while it
// is set, which would lose a toggle made during a slide.
void DeveloperPanelSwipeController::Toggle() {
    _doEndTransition = false;
    if (_devPanelState == DevPanelInputState::PanelHidden) {
        _currScaler = 0.0f;
        _currProgress = 0.0f;
    } else if (_devPanelState == DevPanelInputState::PanelShowing) {
        _currScaler = 1.0f;
        _currProgress = 1.0f;
    }
    _devPanelState = DevPanelInputState::PanelDragging;
    InputEnded();
}

void DeveloperPanelSwipeController::DebugPanelVisibility(bool isVisible) {
    if (!isVisible) ClearTouches();
}

}  // namespace TavikCommon
