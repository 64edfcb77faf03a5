// The UI cursor simulator: presses, drags and clicks on UI objects without a pointer, driven by code or
// by the keyboard.

#include "tavik-common/core/UI/ui_cursor_simulator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/screen.h"
#include "engine/gui/gui_pass.h"
#include "engine/input/input.h"
#include "engine/math/rect.h"
#include "tavik-common/core/UI/draw_debug_cursor.h"
#include "tavik-common/core/UI/keyboard_cursor_simulator.h"
#include "testkit/test_world.h"

using TavikCommon::UICursorSimulator;
using TavikCommon::UIPointerEvent;

namespace {

const char* Name(UIPointerEvent event) {
    switch (event) {
        case UIPointerEvent::PointerDown:
            return "Down";
        case UIPointerEvent::BeginDrag:
            return "BeginDrag";
        case UIPointerEvent::Drag:
            return "Drag";
        case UIPointerEvent::PointerUp:
            return "Up";
        case UIPointerEvent::EndDrag:
            return "EndDrag";
        case UIPointerEvent::Click:
            return "Click";
    }
    return "?";
}

/// UI objects as screen rectangles; every object handles every event except Click, which only the
/// listed click handlers (or their children, through them) take.
class RectEventSystem : public TavikCommon::UIEventSystem {
  public:
    struct Element {
        engine::Ref<engine::GameObject> object;
        engine::Rect rect;
    };
    std::vector<Element> elements;  ///< front first
    std::vector<engine::GameObject*> clickHandlers;
    std::vector<std::string> events;  ///< "event@object", in order

    bool IsPointerOverGameObject(std::int32_t) override { return false; }
    // Reports hits in the order of elements and with equal distance, so the front one is simply
    // the first in the list.
    void RaycastAll(const TavikCommon::UIPointerEventData& pointer,
                    std::vector<TavikCommon::UIRaycastResult>& results) override {
        for (const Element& e : elements)
            if (e.rect.Contains(pointer.position)) results.push_back({e.object, 0.0f});
    }
    // Walks from the target up to the root. For an event other than Click the first step already
    // returns the target itself; a click passes over the label and stops at the button, its
    // parent. A null target, or no handler on the way, gives null.
    engine::GameObject* GetEventHandler(engine::GameObject* target, UIPointerEvent event) override {
        for (engine::Transform* t = target != nullptr ? target->transform() : nullptr; t != nullptr;
             t = t->parent()) {
            if (event != UIPointerEvent::Click ||
                std::find(clickHandlers.begin(), clickHandlers.end(), t->gameObject()) != clickHandlers.end())
                return t->gameObject();
        }
        return nullptr;
    }
    // Records the handler and not the target, so a click on the label is listed as Click@Play
    // Button. An event that finds no handler leaves no entry.
    engine::GameObject* ExecuteHierarchy(engine::GameObject* target, TavikCommon::UIPointerEventData&,
                                         UIPointerEvent event) override {
        engine::GameObject* handler = GetEventHandler(target, event);
        if (handler != nullptr) events.push_back(std::string(Name(event)) + "@" + handler->name);
        return handler;
    }
};

// Three objects and a simulator that has run for one frame. The target starts at the middle of the
// screen, which the label covers, so a press without a move lands on the label.
struct SimulatorScene {
    testkit::TestWorld world;
    RectEventSystem* ui = nullptr;
    engine::GameObject* button = nullptr;
    engine::GameObject* label = nullptr;
    engine::GameObject* other = nullptr;
    UICursorSimulator* simulator = nullptr;

    SimulatorScene() {
        ui = world.Spawn<RectEventSystem>("EventSystem");
        button = world.Create("Play Button");
        label = world.Create("Label", button);
        other = world.Create("Settings Button");
        // The label lies over the centre of the button; the click goes to the button above it.
        ui->elements = {{label, {500.0f, 900.0f, 80.0f, 120.0f}},
                        {button, {400.0f, 800.0f, 280.0f, 320.0f}},
                        {other, {0.0f, 0.0f, 200.0f, 200.0f}}};
        ui->clickHandlers = {button, other};
        simulator = world.Create("Cursor Simulator")->AddComponent<UICursorSimulator>();
        // This step lets the simulator start, which is when it attaches its cursor, and already
        // queues one square.
        world.Step();
    }
};

}  // namespace

TEST(UICursorSimulator, ClicksOnlyOnAQuickReleaseOverThePressedObject) {
    struct Case {
        const char* label;
        // 6 frames are 0.1 s and 18 are 0.3 s; the time limit for a click lies between the two.
        int heldFrames;  // at 60 frames a second
        bool moveAway;
        std::vector<std::string> events;  // besides one drag a frame while pressed
    };
    const Case cases[] = {
        {"released after 0.1 s in place: a click",
         6,
         false,
         {"Down@Label", "BeginDrag@Label", "Up@Label", "EndDrag@Label", "Click@Play Button"}},
        {"held 0.3 s: down, drag and up but no click",
         18,
         false,
         {"Down@Label", "BeginDrag@Label", "Up@Label", "EndDrag@Label"}},
        {"released over another object: no click",
         3,
         true,
         {"Down@Label", "BeginDrag@Label", "Up@Label", "EndDrag@Label"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        SimulatorScene s;
        s.simulator->SimulateDown();
        EXPECT_EQ(s.simulator->pressedObject(), s.label);
        s.world.Step(c.heldFrames);
        // Far past the edge, so the target stops at (0, 0), inside the Settings Button. That
        // object takes clicks too, so the missing click is due to the change of object and not to
        // the lack of a handler.
        if (c.moveAway) s.simulator->MoveTarget({-100.0f, -100.0f});
        // Up and EndDrag go to the pressed object even when the target has moved off it.
        s.simulator->SimulateUp();
        EXPECT_EQ(s.simulator->pressedObject(), nullptr);
        std::vector<std::string> events = s.ui->events;
        // Drags repeat once a frame, so they are counted apart and taken out, and the rest can be
        // compared with the short list. Pressing and releasing happen between frames and add no
        // drag themselves.
        const auto drags = std::count(events.begin(), events.end(), "Drag@Label");
        events.erase(std::remove(events.begin(), events.end(), "Drag@Label"), events.end());
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(drags, c.heldFrames);
    }
}

TEST(UICursorSimulator, VirtualPointerStopsAtTheScreenEdges) {
    SimulatorScene s;
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    EXPECT_EQ(s.simulator->targetPosition(), engine::Vector2(w / 2.0f, h / 2.0f));
    // One unit of movement is CURSOR_SPEED screen widths.
    s.simulator->MoveTarget({1.0f, 0.0f});
    EXPECT_FLOAT_EQ(s.simulator->targetPosition().x, w / 2.0f + UICursorSimulator::CURSOR_SPEED * w);
    // The target is clamped on both axes at once, and the far edge itself can be reached: x
    // becomes w, not w - 1.
    s.simulator->MoveTarget({1000.0f, -1000.0f});
    EXPECT_EQ(s.simulator->targetPosition(), engine::Vector2(w, 0.0f));
    s.simulator->MoveTarget({-1000.0f, 1000.0f});
    EXPECT_EQ(s.simulator->targetPosition(), engine::Vector2(0.0f, h));
    s.simulator->ResetCursorToCenter();
    EXPECT_EQ(s.simulator->targetPosition(), engine::Vector2(w / 2.0f, h / 2.0f));
}

TEST(UICursorSimulator, DrawsItsTargetSmallerWhilePressed) {
    SimulatorScene s;
    // The simulator attached its cursor at its start and queues one a frame until the GUI repaints.
    TavikCommon::DrawDebugCursor* cursor = s.simulator->drawDebugCursor();
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(s.simulator->gameObject()->GetComponent<TavikCommon::DrawDebugCursor>(), cursor);
    ASSERT_EQ(cursor->cursorCount(), 1);
    const float unit = static_cast<float>(std::min(engine::Screen::width(), engine::Screen::height()));
    EXPECT_FLOAT_EQ(cursor->cursorRects()[0].width, UICursorSimulator::CURSOR_SIZE_UP * unit);
    EXPECT_EQ(cursor->cursorColors()[0], UICursorSimulator::CURSOR_COLOR_UP);
    // Pressing and releasing queue nothing by themselves; the two steps add one square each, which
    // makes three. Index 0 is from the scene's set-up, 1 from the pressed frame and 2 from the
    // frame after the release.
    s.simulator->SimulateDown();
    s.world.Step();
    s.simulator->SimulateUp();
    s.world.Step();
    ASSERT_EQ(cursor->cursorCount(), 3);
    EXPECT_FLOAT_EQ(cursor->cursorRects()[1].width, UICursorSimulator::CURSOR_SIZE_DOWN * unit);
    EXPECT_EQ(cursor->cursorColors()[1], UICursorSimulator::CURSOR_COLOR_DOWN);
    EXPECT_FLOAT_EQ(cursor->cursorRects()[2].width, UICursorSimulator::CURSOR_SIZE_UP * unit);
    engine::GUIPass::Run();
    EXPECT_EQ(cursor->cursorCount(), 0);
}

TEST(KeyboardCursorSimulator, ArrowsMoveTheTargetAndTheSpaceBarClicks) {
    SimulatorScene s;
    s.simulator->gameObject()->AddComponent<TavikCommon::KeyboardCursorSimulator>();
    s.world.Step();
    engine::InputDevice& device = engine::Input::Device();
    const engine::Vector2 start = s.simulator->targetPosition();
    device.PressKey(engine::KeyCode::RightArrow);
    device.PressKey(engine::KeyCode::UpArrow);
    s.world.Step(2);
    device.ReleaseKey(engine::KeyCode::RightArrow);
    device.ReleaseKey(engine::KeyCode::UpArrow);
    // Both axes use the width as their unit, and two keys held together move the full step along
    // each, so a diagonal is longer than a straight move.
    const float step = UICursorSimulator::CURSOR_SPEED * static_cast<float>(engine::Screen::width());
    EXPECT_FLOAT_EQ(s.simulator->targetPosition().x, start.x + 2.0f * step);
    EXPECT_FLOAT_EQ(s.simulator->targetPosition().y, start.y + 2.0f * step);

    // The arrows have moved the target, and the click needs the label under it again.
    s.simulator->ResetCursorToCenter();
    device.PressKey(engine::KeyCode::Space);
    s.world.Step();
    device.ReleaseKey(engine::KeyCode::Space);
    s.world.Step();
    // One frame passes between press and release, well within the time for a click, and Click is
    // sent after Up and EndDrag, so it is the last entry.
    EXPECT_EQ(s.ui->events.back(), "Click@Play Button");
}

TEST(KeyboardCursorSimulator, WithoutASimulatorItIsReported) {
    testkit::TestWorld world;
    world.log().ExpectError("KeyboardCursorSimulator needs a UICursorSimulator");
    world.Spawn<TavikCommon::KeyboardCursorSimulator>("Keys");
    // The key is held during the frames that follow, so the path that would use the absent
    // simulator is run as well.
    engine::Input::Device().PressKey(engine::KeyCode::Space);
    world.Step(2);
}
