/*
 * Turns control calls into entries in one shared GUIState. A control reads the current event there
 * and, during a repaint, appends a draw command with its rectangle shifted by the open area. On a
 * mouse-up event a button instead looks for its label among the scripted presses and takes it out.
 * The colour, skin and area in force at the call decide the result, so SetColor and BeginArea must
 * come before the controls they affect.
 */
#include "engine/gui/gui.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/gui/detail/gui_state.h"
#include "engine/render/texture.h"

namespace engine {

namespace detail {

// The first call builds the state and registers the hook that clears it on an engine reset; the
// flag keeps later calls from adding the hook again.
GUIState& GUIStateOf() {
    static GUIState state;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        Engine::AddResetHook([] { GUI::Clear(); });
    }
    return state;
}

}  // namespace detail

namespace {

detail::GUIState& S() {
    return detail::GUIStateOf();
}

// Adding the innermost area is enough, because BeginArea stores areas already placed. An area at
// 10,20 holding one at 5,5 stores the inner one at 15,25, so a control at 1,1 in it lands at
// 16,26.
Rect Placed(Rect r) {
    const auto& s = S();
    if (!s.areas.empty()) {
        r.x += s.areas.back().x;
        r.y += s.areas.back().y;
    }
    return r;
}

bool Repainting() {
    return S().event.type == EventType::Repaint;
}

void RecordText(GUIDrawKind kind, Rect position, std::string_view text, const GUIStyle& style) {
    if (!Repainting()) return;
    GUIDrawCommand command;
    command.kind = kind;
    command.rect = Placed(position);
    command.color = style.normal.textColor * S().color;
    command.text = std::string(text);
    // A copy, so the command keeps its look when the skin or the caller's style changes before it
    // is read.
    command.style = style;
    S().commands.push_back(std::move(command));
}

}  // namespace

const Event& Event::current() {
    return S().event;
}

GUISkin& GUI::skin() {
    return S().skin;
}

Color GUI::color() {
    return S().color;
}

void GUI::SetColor(Color colour) {
    S().color = colour;
}

void GUI::DrawTexture(Rect position, Texture* image, ScaleMode scaleMode, bool alphaBlend) {
    DrawTexture(position, image, scaleMode, alphaBlend, 0.0f, S().color, 0.0f, 0.0f);
}

void GUI::DrawTexture(Rect position, Texture* image, ScaleMode scaleMode, bool alphaBlend,
                      float /*imageAspect*/, Color colour, float borderWidth, float /*borderRadius*/) {
    if (!Repainting() || image == nullptr) return;
    auto& commands = S().commands;
    commands.emplace_back();
    GUIDrawCommand& command = commands.back();
    command.kind = GUIDrawKind::Texture;
    command.rect = Placed(position);
    command.texture = image;
    command.color = colour;
    command.alphaBlend = alphaBlend;
    command.scaleMode = scaleMode;
    command.borderWidth = borderWidth;
}

void GUI::Label(Rect position, std::string_view text) {
    Label(position, text, S().skin.label);
}

void GUI::Label(Rect position, std::string_view text, const GUIStyle& style) {
    RecordText(GUIDrawKind::Label, position, text, style);
}

void GUI::Box(Rect position, std::string_view text) {
    RecordText(GUIDrawKind::Box, position, text, S().skin.textArea);
}

bool GUI::Button(Rect position, std::string_view text) {
    return Button(position, text, S().skin.button);
}

bool GUI::Button(Rect position, std::string_view text, const GUIStyle& style) {
    auto& s = S();
    RecordText(GUIDrawKind::Button, position, text, style);
    if (s.event.type != EventType::MouseUp) return false;
    // One press serves one button call: when two buttons share a label, the first one called takes
    // it and the second needs a press of its own.
    auto it = std::find(s.presses.begin(), s.presses.end(), text);
    if (it == s.presses.end()) return false;
    s.presses.erase(it);
    return true;
}

void GUI::BeginArea(Rect screenRect) {
    S().areas.push_back(Placed(screenRect));
}

void GUI::EndArea() {
    auto& s = S();
    if (s.areas.empty()) {
        Log::Error("GUI.EndArea without a matching BeginArea");
        return;
    }
    s.areas.pop_back();
}

void GUI::SimulatePress(std::string_view text) {
    S().presses.emplace_back(text);
}

const std::vector<GUIDrawCommand>& GUI::drawCommands() {
    return S().commands;
}

void GUI::Clear() {
    auto& s = S();
    s.skin = GUISkin::Default();
    s.color = Color(1.0f, 1.0f, 1.0f, 1.0f);
    s.event = Event{};
    s.commands.clear();
    s.presses.clear();
    s.areas.clear();
}

}  // namespace engine
