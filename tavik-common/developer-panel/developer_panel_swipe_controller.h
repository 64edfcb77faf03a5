#pragma once
// DeveloperPanelSwipeController: opens the developer panel with a swipe of several fingers from the
// left edge of the screen and closes or opens it fully on release; a swipe from the right edge of the
// open panel pulls it back. Positions are viewport x of the main camera (0 left, 1 right).
//
// The panel adds it to its own object when its settings choose the swipe, and it reaches the panel
// through DeveloperPanel::Instance(). The tracked touches live in a list made once with room for 5.

#include <cstdint>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/math/vector2.h"
#include "engine/reflect/enum_names.h"
#include "engine/threading/copy_on_write_list.h"
#include "platform/debug-console/debug_console.h"
#include "tavik-common/developer-panel/developer_panel_settings.h"

namespace TavikCommon {

enum class DevPanelInputState : std::int32_t { PanelHidden = 0, PanelDragging = 1, PanelShowing = 2 };

class DeveloperPanelSwipeController : public engine::Behaviour {
  public:
    struct TrackedTouch {
        int fingerId = 0;
        engine::Vector2 viewportStartPos;
        engine::Vector2 viewportCurrentPos;
        void SetCurrentPosition(engine::Vector2 viewportPos) { viewportCurrentPos = viewportPos; }
    };

    static constexpr std::size_t kTrackedTouchCapacity = 5;
    static constexpr float kStartEdge = 0.15f;  ///< a swipe from hidden starts at or left of this x
    static constexpr float kReturnEdge = 0.9f;  ///< a swipe back starts at or right of this x
    static constexpr float kMinTravel = 0.05f;  ///< x a finger must move before it drags
    static constexpr float kSnapDistance = 0.05f;

    DeveloperPanelSwipeController();

    void ClearTouches();
    /// Opens a hidden panel (sliding in) and closes a shown one; nothing while a finger drags it.
    void Toggle();

    DevPanelInputState state() const { return _devPanelState; }
    float currentScaler() const { return _currScaler; }
    float targetScaler() const { return _targetScaler; }
    float currentProgress() const { return _currProgress; }
    bool endTransition() const { return _doEndTransition; }
    const std::vector<TrackedTouch>& trackedTouches() const { return _trackedTouches; }
    int swipeFingerCount() const { return _swipeFingerCount; }

    static bool CanStartDraggingFromHidden(engine::Vector2 startPos, engine::Vector2 currentPosition);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void ConnectConsole();
    void PopulateInput();
    void UpdateSwiping();
    void InputEnded();
    void DebugPanelVisibility(bool isVisible);
    void RemoveTracked(int fingerId, int& remaining);

    DevPanelInputState _devPanelState = DevPanelInputState::PanelHidden;
    int _swipeFingerCount = 2;
    float _currProgress = 1.0f;
    std::vector<TrackedTouch> _trackedTouches;
    float _targetScaler = 0.0f;
    float _currScaler = 0.0f;
    bool _doEndTransition = false;
    engine::Ref<DeveloperPanelSettings> _settings;
    engine::Ref<platform::debug_console::DebugConsole> _console;
    engine::CopyOnWriteList<std::function<void(bool)>>::Handle _subscription = 0;
};

}  // namespace TavikCommon

template <>
struct engine::EnumNames<TavikCommon::DevPanelInputState> {
    static constexpr engine::EnumName values[] = {
        {"PanelHidden", 0}, {"PanelDragging", 1}, {"PanelShowing", 2}};
};
