#pragma once
// KeyCode: the keyboard keys and pointer buttons the engine reports, with their display names.
//
// The numbers are stable because scene files and input scripts may store them: printable keys use
// their ASCII code, the rest sit above 255. Pointer buttons are keys too, so "any key" covers them.

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// clang-format off
enum class KeyCode : std::int32_t {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,  ///< the Android back button arrives as Escape
    Space = 32,
    Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Delete = 127,
    UpArrow = 273,
    DownArrow = 274,
    RightArrow = 275,
    LeftArrow = 276,
    F1 = 282, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    RightShift = 303,
    LeftShift = 304,
    RightControl = 305,
    LeftControl = 306,
    RightAlt = 307,
    LeftAlt = 308,
    Mouse0 = 323,  ///< primary pointer button
    Mouse1 = 324,
    Mouse2 = 325,
};
// clang-format on

/// One past the largest key number: the size of a per-key table.
inline constexpr int kKeyCodeSlots = 326;
inline constexpr int kPointerButtonCount = 3;

/// The display name ("Space", "UpArrow", "A", "Alpha1", "F5", "Mouse0"); "None" for None and for a
/// number that names no key.
std::string_view KeyCodeName(KeyCode key);
/// The key of a display name, matched without regard to case; empty for an unknown name.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);
/// True for a key of the list above other than None.
bool IsKnownKey(KeyCode key);
/// True for pointer buttons 0-2; otherwise logs one error line naming the caller ("Input.GetMouseButton").
bool CheckPointerButton(int button, std::string_view caller);
/// Mouse0 + button for buttons 0-2.
constexpr KeyCode PointerButtonKey(int button) {
    return static_cast<KeyCode>(static_cast<std::int32_t>(KeyCode::Mouse0) + button);
}

}  // namespace engine
