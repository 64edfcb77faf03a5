/*
 * Turns each lifecycle notice into one line and appends it through Log, so the text keeps the
 * order of arrival until ClearLogs empties it.
 */
#include "game/devtools/harnesses/pause_tests.h"

#include <string>

#include "engine/math/clock.h"

namespace {
const char* Flag(bool value) {
    return value ? "True" : "False";
}
}  // namespace

void PauseTests::Start() {
    Log("Starting PauseTests");
}

void PauseTests::OnApplicationPause(bool paused) {
    Log(std::string("OnApplicationPause(") + Flag(paused) + ")");
}

void PauseTests::OnApplicationFocus(bool hasFocus) {
    Log(std::string("OnApplicationFocus(") + Flag(hasFocus) + ")");
}

void PauseTests::ClearLogs() {
    if (engine::Text* text = uiText.Get()) text->text.clear();
}

void PauseTests::Log(std::string_view line) {
    engine::Text* text = uiText.Get();
    // Without a text to write to, the line is dropped and not kept for later.
    if (text == nullptr) return;
    // "T" is the long time pattern (HH:mm:ss).
    text->text += "[" + engine::Clock::FormatTicks(engine::Clock::LocalNowTicks(), "T") + "] ";
    text->text += line;
    text->text += "\n";
}
