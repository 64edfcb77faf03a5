/*
 * Translates between key codes and display names from a single table, and checks pointer button
 * numbers. Lookups by code go through an array indexed by key number, built once from the table;
 * lookups by name scan the table itself. A key without a row therefore counts as unknown in both
 * directions, even if the enum lists it.
 */
#include "engine/input/key_code.h"

#include <array>
#include <cctype>
#include <string>

#include "engine/core/log.h"

namespace engine {
namespace {

struct KeyName {
    KeyCode key;
    std::string_view name;
};

// Each number must stay below kKeyCodeSlots, because NamesByCode uses it as an index without a
// check; Mouse2, 325, takes the last slot. The names are literals, so views of them remain valid
// for the whole run.
constexpr KeyName kKeyNames[] = {
    {KeyCode::Backspace, "Backspace"},
    {KeyCode::Tab, "Tab"},
    {KeyCode::Return, "Return"},
    {KeyCode::Escape, "Escape"},
    {KeyCode::Space, "Space"},
    {KeyCode::Alpha0, "Alpha0"},
    {KeyCode::Alpha1, "Alpha1"},
    {KeyCode::Alpha2, "Alpha2"},
    {KeyCode::Alpha3, "Alpha3"},
    {KeyCode::Alpha4, "Alpha4"},
    {KeyCode::Alpha5, "Alpha5"},
    {KeyCode::Alpha6, "Alpha6"},
    {KeyCode::Alpha7, "Alpha7"},
    {KeyCode::Alpha8, "Alpha8"},
    {KeyCode::Alpha9, "Alpha9"},
    {KeyCode::A, "A"},
    {KeyCode::B, "B"},
    {KeyCode::C, "C"},
    {KeyCode::D, "D"},
    {KeyCode::E, "E"},
    {KeyCode::F, "F"},
    {KeyCode::G, "G"},
    {KeyCode::H, "H"},
    {KeyCode::I, "I"},
    {KeyCode::J, "J"},
    {KeyCode::K, "K"},
    {KeyCode::L, "L"},
    {KeyCode::M, "M"},
    {KeyCode::N, "N"},
    {KeyCode::O, "O"},
    {KeyCode::P, "P"},
    {KeyCode::Q, "Q"},
    {KeyCode::R, "R"},
    {KeyCode::S, "S"},
    {KeyCode::T, "T"},
    {KeyCode::U, "U"},
    {KeyCode::V, "V"},
    {KeyCode::W, "W"},
    {KeyCode::X, "X"},
    {KeyCode::Y, "Y"},
    {KeyCode::Z, "Z"},
    {KeyCode::Delete, "Delete"},
    {KeyCode::UpArrow, "UpArrow"},
    {KeyCode::DownArrow, "DownArrow"},
    {KeyCode::RightArrow, "RightArrow"},
    {KeyCode::LeftArrow, "LeftArrow"},
    {KeyCode::F1, "F1"},
    {KeyCode::F2, "F2"},
    {KeyCode::F3, "F3"},
    {KeyCode::F4, "F4"},
    {KeyCode::F5, "F5"},
    {KeyCode::F6, "F6"},
    {KeyCode::F7, "F7"},
    {KeyCode::F8, "F8"},
    {KeyCode::F9, "F9"},
    {KeyCode::F10, "F10"},
    {KeyCode::F11, "F11"},
    {KeyCode::F12, "F12"},
    {KeyCode::RightShift, "RightShift"},
    {KeyCode::LeftShift, "LeftShift"},
    {KeyCode::RightControl, "RightControl"},
    {KeyCode::LeftControl, "LeftControl"},
    {KeyCode::RightAlt, "RightAlt"},
    {KeyCode::LeftAlt, "LeftAlt"},
    {KeyCode::Mouse0, "Mouse0"},
    {KeyCode::Mouse1, "Mouse1"},
    {KeyCode::Mouse2, "Mouse2"},
};

// Kept out of the table so that slot 0 stays empty and IsKnownKey refuses KeyCode::None.
constexpr std::string_view kNoneName = "None";

// Built on the first call; the language makes that initialisation thread-safe. Slots for numbers
// that name no key hold empty views, which IsKnownKey relies on.
const std::array<std::string_view, kKeyCodeSlots>& NamesByCode() {
    static const auto table = [] {
        std::array<std::string_view, kKeyCodeSlots> names{};
        for (const auto& entry : kKeyNames) names[static_cast<std::size_t>(entry.key)] = entry.name;
        return names;
    }();
    return table;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // tolower is undefined for negative values other than EOF, and a plain char above 127 may
        // be negative, hence the casts.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool IsKnownKey(KeyCode key) {
    const auto code = static_cast<std::int32_t>(key);
    // The range test must come first, as the array access is unchecked. 400 fails the range; 33 is
    // in range but its slot is empty.
    return code > 0 && code < kKeyCodeSlots && !NamesByCode()[static_cast<std::size_t>(code)].empty();
}

std::string_view KeyCodeName(KeyCode key) {
    return IsKnownKey(key) ? NamesByCode()[static_cast<std::size_t>(key)] : kNoneName;
}

bool CheckPointerButton(int button, std::string_view caller) {
    if (button >= 0 && button < kPointerButtonCount) return true;
    Log::Error(std::string(caller) + ": no pointer button " + std::to_string(button) + " (buttons are 0-2)");
    return false;
}

// "None" gives a filled optional holding KeyCode::None, while an unknown name gives an empty one,
// so callers that need a real key must test for both.
std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    if (EqualsIgnoringCase(name, kNoneName)) return KeyCode::None;
    for (const auto& entry : kKeyNames) {
        if (EqualsIgnoringCase(entry.name, name)) return entry.key;
    }
    return std::nullopt;
}

}  // namespace engine
