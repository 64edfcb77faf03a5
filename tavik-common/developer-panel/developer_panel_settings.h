#pragma once
// DeveloperPanelSettings: the developer panel's data asset "DeveloperPanelSettings": how the panel is
// opened, the console trigger's size and place, the swipe, and where mailed logs go. The mailbox is a
// setting of the asset only; the code holds none.

#include <cstdint>
#include <string>

#include "engine/assets/scriptable_object.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/input/key_code.h"
#include "engine/reflect/enum_names.h"
#include "platform/debug-console/trigger_service.h"

namespace TavikCommon {

/// Numbers as the asset stores them.
enum class DevPanelTriggerOption : std::int32_t { DexlorDefault = 0, SwipeController = 1 };
enum class DevPanelSwipeDirectionTrigger : std::int32_t { Left_To_Right = 0 };

class DeveloperPanelSettings : public engine::ScriptableObject {
  public:
    static constexpr const char* kResourceName = "DeveloperPanelSettings";

    engine::Ref<engine::GameObject> devPanelPrefab;
    DevPanelTriggerOption triggerOption = DevPanelTriggerOption::DexlorDefault;
    int triggerButtonSize = 10;
    platform::debug_console::TriggerPosition triggerZonePosition =
        platform::debug_console::TriggerPosition::BottomLeft;
    bool iphoneXSafeAreaTest = false;
    engine::KeyCode keyCodeTrigger = engine::KeyCode::M;
    DevPanelSwipeDirectionTrigger swipeDirectionTrigger = DevPanelSwipeDirectionTrigger::Left_To_Right;
    int swipeFingerCount = 2;
    float swipeTransitionSpeed = 7.6f;
    std::string emailLogRecipient;
    bool enableEventSystemGeneration = true;

    void Reset() {}
};

}  // namespace TavikCommon

template <>
struct engine::EnumNames<TavikCommon::DevPanelTriggerOption> {
    static constexpr engine::EnumName values[] = {{"DexlorDefault", 0}, {"SwipeController", 1}};
};
template <>
struct engine::EnumNames<TavikCommon::DevPanelSwipeDirectionTrigger> {
    static constexpr engine::EnumName values[] = {{"Left_To_Right", 0}};
};
