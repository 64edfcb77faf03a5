#pragma once
// TriggerService: where on the screen the console's trigger button sits.

#include <cstdint>

#include "engine/reflect/enum_names.h"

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
    void SetPosition(TriggerPosition position) { _position = position; }

  private:
    TriggerPosition _position = TriggerPosition::BottomLeft;
};

}  // namespace platform::debug_console

template <>
struct engine::EnumNames<platform::debug_console::TriggerPosition> {
    static constexpr engine::EnumName values[] = {{"TopLeft", 0},     {"TopRight", 1},    {"BottomLeft", 2},
                                                  {"BottomRight", 3}, {"CentreLeft", 4},  {"CentreRight", 5},
                                                  {"TopCentre", 6},   {"BottomCentre", 7}};
};
