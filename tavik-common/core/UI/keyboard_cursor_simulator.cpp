/*
 * Start looks up the UICursorSimulator on the same object, and Update turns held arrows into
 * MoveTarget steps and the space bar's two edges into SimulateDown and SimulateUp. Without a
 * simulator, Start logs an error and Update does nothing.
 */
#include "tavik-common/core/UI/keyboard_cursor_simulator.h"

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "tavik-common/core/Console/d.h"

namespace TavikCommon {

void KeyboardCursorSimulator::Start() {
    _simulator = GetComponent<UICursorSimulator>();
    if (!_simulator)
        D::Error("UI", "KeyboardCursorSimulator needs a UICursorSimulator on its object", gameObject());
}

void KeyboardCursorSimulator::Update() {
    UICursorSimulator* simulator = _simulator.Get();
    if (simulator == nullptr) return;
    using engine::Input;
    using engine::KeyCode;
    // Each arrow is tested on its own, so two held together add up to a diagonal move.
    if (Input::GetKey(KeyCode::UpArrow)) simulator->MoveTarget({0.0f, 1.0f});
    if (Input::GetKey(KeyCode::DownArrow)) simulator->MoveTarget({0.0f, -1.0f});
    if (Input::GetKey(KeyCode::LeftArrow)) simulator->MoveTarget({-1.0f, 0.0f});
    if (Input::GetKey(KeyCode::RightArrow)) simulator->MoveTarget({1.0f, 0.0f});
    if (Input::GetKeyDown(KeyCode::Space)) simulator->SimulateDown();
    if (Input::GetKeyUp(KeyCode::Space)) simulator->SimulateUp();
}

}  // namespace TavikCommon
