#pragma once
// TriggerService: where on the screen the console's trigger button sits. With the trigger's rect
// transform known, a new position moves the button there: anchors and pivot at that corner or edge
// centre of the screen, flush with it.

#include <cstdint>

#include "engine/core/object.h"
#include "engine/reflect/enum_names.h"
#include "engine/ui/rect_transform.h"

namespace platform::debug_console {

/// Numbers as settings store them.
enum class TriggerPosition : std::int32_t {
    TopLeft = 0,
    TopRight = 1,
    BottomLeft = 2,
    BottomRight = 3,
    CentreLeft = 4,
    CentreRight = 5,
    TopCentre = 6,
    BottomCentre = 7
};

class TriggerService {
  public:
    TriggerPosition position() const { return _position; }
    void SetPosition(TriggerPosition position);
    /// The button to place; placed at once at the current position.
    void SetTrigger(engine::RectTransform* trigger);

  private:
    void Place() const;

    TriggerPosition _position = TriggerPosition::BottomLeft;
    engine::Ref<engine::RectTransform> _trigger;
};

}  // namespace platform::debug_console

template <>
struct engine::EnumNames<platform::debug_console::TriggerPosition> {
    static constexpr engine::EnumName values[] = {{"TopLeft", 0},     {"TopRight", 1},    {"BottomLeft", 2},
                                                  {"BottomRight", 3}, {"CentreLeft", 4},  {"CentreRight", 5},
                                                  {"TopCentre", 6},   {"BottomCentre", 7}};
};
