#pragma once
// A screen of UI for tests and benchmarks: a fresh world with a root canvas over a small screen, an
// event system, builders for rectangles, images and labels, taps played through the input device, and
// drawing into the screen's frame buffer (cleared to opaque black, no camera). The UI types are
// registered.

#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/render/frame_buffer.h"
#include "engine/render/renderer_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/register_ui_types.h"
#include "engine/ui/text.h"
#include "testkit/test_world.h"

namespace testkit {

struct UiScene {
    TestWorld world;
    engine::Canvas* canvas = nullptr;
    engine::EventSystem* events = nullptr;

    explicit UiScene(int width = 200, int height = 100) {
        engine::Screen::ResetForTests();
        engine::Screen::SetSize(width, height);
        engine::RenderSystem::Install();
        engine::RegisterUiTypes();  // copies of UI (a drop-down's list) are made through the registry
        canvas = world.Spawn<engine::Canvas>("Canvas");
        events = world.Spawn<engine::EventSystem>("EventSystem");
    }
    ~UiScene() { engine::Screen::ResetForTests(); }

    /// A rectangle under `parent` (the canvas by default) placed by its anchors and edge offsets.
    engine::RectTransform* Rect(std::string_view name, engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                                engine::Vector2 offsetMin, engine::Vector2 offsetMax,
                                engine::GameObject* parent = nullptr) {
        engine::GameObject* object = world.Create(name, parent != nullptr ? parent : canvas->gameObject());
        engine::RectTransform* rect = engine::RectTransform::Ensure(object);
        rect->SetAnchorMin(anchorMin);
        rect->SetAnchorMax(anchorMax);
        rect->SetOffsetMin(offsetMin);
        rect->SetOffsetMax(offsetMax);
        return rect;
    }
    /// A rectangle of the parent's space from its bottom-left corner (x, y) with the size (w, h).
    engine::RectTransform* Box(std::string_view name, float x, float y, float w, float h,
                               engine::GameObject* parent = nullptr) {
        return Rect(name, {0.0f, 0.0f}, {0.0f, 0.0f}, {x, y}, {x + w, y + h}, parent);
    }
    engine::Image* ImageAt(std::string_view name, float x, float y, float w, float h, engine::Color color,
                           engine::GameObject* parent = nullptr) {
        engine::Image* image = Box(name, x, y, w, h, parent)->gameObject()->AddComponent<engine::Image>();
        image->color = color;
        return image;
    }
    engine::Text* LabelAt(std::string_view name, float x, float y, float w, float h, std::string_view text,
                          int fontSize, engine::GameObject* parent = nullptr) {
        engine::Text* label = Box(name, x, y, w, h, parent)->gameObject()->AddComponent<engine::Text>();
        label->text = std::string(text);
        label->fontSize = fontSize;
        label->color = engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
        return label;
    }

    /// A finger down in one frame and up in the next, at the same place.
    void Tap(engine::Vector2 position, int finger = 0) {
        engine::Input::Device().Touch(finger, position, engine::TouchPhase::Began);
        world.Step();
        engine::Input::Device().Touch(finger, position, engine::TouchPhase::Ended);
        world.Step();
    }

    /// Runs one drawn frame and returns the screen.
    engine::FrameBuffer& Draw() {
        engine::Engine::SetRenderEnabled(true);
        world.Step();
        engine::Engine::SetRenderEnabled(false);
        return engine::FrameBuffer::Screen();
    }
    static engine::Color32 Pixel(int x, int y) { return engine::FrameBuffer::Screen().GetPixel(x, y); }
};

}  // namespace testkit
