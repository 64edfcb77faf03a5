#pragma once
// A development scene for the overlay's tests: a 400 x 200 screen of UI with the overlay's row templates
// (inactive), its page containers, panel, open buttons and safe-area outline, a settings service with
// both input configs and the tap input. Rows are pressed and dragged through the event system: a row is
// moved to a free corner of the screen first, so no other row lies under the finger.

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/input/input.h"
#include "engine/io/application.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "game/boot/game_types.h"
#include "game/devtools/overlay/dev_ui_controller.h"
#include "game/mechanisms/drivers/settings_service.h"
#include "game/world/nav/nav_input.h"
#include "qn-common/tests/cursor_scene.h"
#include "tavik-common/core/BuildPipeline/build_info.h"
#include "tavik-common/core/BuildPipeline/version_info.h"
#include "tavik-common/developer-panel/float_value_config.h"
#include "testkit/resources_root.h"
#include "testkit/ui_scene.h"

namespace overlaytest {

struct OverlayScene {
    testkit::UiScene ui{400, 200};
    testkit::ScopedResourcesRoot resourcesRoot{ui.world.dataFolder() / "resources"};
    DevUIController* overlay = nullptr;
    SettingsService* settings = nullptr;
    RotateInputConfig* rotate = nullptr;
    DragInputConfig* drag = nullptr;
    NavInput* navInput = nullptr;
    engine::GameObject* menuOpenButton = nullptr;
    engine::GameObject* safeArea = nullptr;

    /// Landscape gives the scene the landscape cursor's orientation; it is forced before the game's
    /// own (portrait) configuration is registered, since the first one registered answers.
    explicit OverlayScene(bool landscape = false) {
        if (landscape) cursortest::ForceOrientation(true);
        RegisterGameTypes();
        std::filesystem::create_directories(ui.world.dataFolder() / "resources");
        auto* version = engine::Object::Create<TavikCommon::VersionInfo>();
        version->version = "1.2.3";
        engine::Resources::Add(TavikCommon::VersionInfo::VERSION_INFO_NAME, version);
        auto* build = engine::Object::Create<TavikCommon::BuildInfo>();
        build->buildTime = "2026-12-27 10:00";
        engine::Resources::Add(TavikCommon::BuildInfo::BUILD_INFO_NAME, build);
        engine::Application::SetDevelopmentBuild(true);

        settings = ui.world.Spawn<SettingsService>("Settings");
        rotate = settings->gameObject()->AddComponent<RotateInputConfig>();
        drag = settings->gameObject()->AddComponent<DragInputConfig>();
        settings->rotateInputConfig = engine::Ref<RotateInputConfig>(rotate);
        settings->dragInputConfig = engine::Ref<DragInputConfig>(drag);
        navInput = ui.world.Spawn<NavInput>("NavInput");
    }
    ~OverlayScene() { engine::Application::SetDevelopmentBuild(false); }

    /// The overlay with its templates and containers; it starts on the next step.
    DevUIController* Build() {
        engine::GameObject* root = ui.Rect("DevUI", {0, 0}, {1, 1}, {0, 0}, {0, 0})->gameObject();
        overlay = root->AddComponent<DevUIController>();
        engine::GameObject* templates = ui.world.Create("Templates", root);
        templates->SetActive(false);
        overlay->TextDisplayPrefab =
            engine::Ref<engine::GameObject>(Label("TextRow", templates)->gameObject());
        engine::GameObject* button = Row("ButtonRow", templates);
        button->AddComponent<engine::Button>();
        Label("Text", button);
        overlay->ButtonPrefab = engine::Ref<engine::GameObject>(button);
        engine::GameObject* toggle = Row("ToggleRow", templates);
        toggle->AddComponent<engine::Toggle>();
        Label("Label", toggle);
        overlay->ToggleValuePrefab = engine::Ref<engine::GameObject>(toggle);
        engine::GameObject* slider = Row("SliderRow", templates);
        auto* config = slider->AddComponent<TavikCommon::FloatValueConfig>();
        engine::GameObject* track = Row("Slider", slider);
        config->slider = engine::Ref<engine::Slider>(track->AddComponent<engine::Slider>());
        config->nameDisplay = engine::Ref<engine::Text>(Label("Name", slider));
        config->valueDisplay = engine::Ref<engine::Text>(Label("Value", slider));
        overlay->SliderPrefab = engine::Ref<engine::GameObject>(slider);

        auto container = [&](const char* name) {
            return engine::Ref<engine::RectTransform>(ui.Rect(name, {0, 0}, {1, 1}, {0, 0}, {0, 0}, root));
        };
        overlay->statsPanelContent = container("Stats");
        overlay->configPanelContent = container("Config");
        overlay->devPanelContent = container("Dev");
        overlay->devPanelListContent = container("DevList");
        overlay->logsPanelContent = container("Logs");
        overlay->cheatPanelContent = container("Cheats");
        overlay->devPanel = container("Panel");
        overlay->openButton = container("OpenButton");
        menuOpenButton = ui.world.Create("MenuOpenButton", root);
        safeArea = ui.world.Create("SafeArea", root);
        overlay->MenuOpenButton = engine::Ref<engine::GameObject>(menuOpenButton);
        overlay->safeArea = engine::Ref<engine::GameObject>(safeArea);
        return overlay;
    }

    /// The texts of the rows under a container, in order (a slider row gives its name).
    static std::vector<std::string> Rows(const engine::Ref<engine::RectTransform>& container) {
        std::vector<std::string> texts;
        engine::Transform* parent = container->gameObject()->transform();
        for (int i = 0; i < parent->childCount(); ++i) {
            engine::GameObject* row = parent->GetChild(i)->gameObject();
            if (auto* config = row->GetComponent<TavikCommon::FloatValueConfig>())
                texts.push_back(config->nameDisplay->text);
            else if (auto* text = row->GetComponentInChildren<engine::Text>(true))
                texts.push_back(text->text);
        }
        return texts;
    }
    /// The row under the container labelled text; null when none.
    template <class T>
    static T* RowControl(const engine::Ref<engine::RectTransform>& container, const std::string& text) {
        engine::Transform* parent = container->gameObject()->transform();
        for (int i = 0; i < parent->childCount(); ++i) {
            engine::GameObject* row = parent->GetChild(i)->gameObject();
            const auto* config = row->GetComponent<TavikCommon::FloatValueConfig>();
            const auto* label = row->GetComponentInChildren<engine::Text>(true);
            const std::string& name = config != nullptr ? config->nameDisplay->text : label->text;
            if (name == text)
                if (T* control = row->GetComponentInChildren<T>(true)) return control;
        }
        return nullptr;
    }

    /// A finger tap on the control, moved alone into the screen's top-right corner first.
    void Press(engine::Component* control) { ui.Tap(Place(control)); }
    /// A finger down on the slider at fraction `from` of its track, dragged to `to`, then up.
    void Drag(engine::Slider* slider, float from, float to) {
        const engine::Vector2 centre = Place(slider);
        auto at = [&](float t) { return engine::Vector2{centre.x - 40.0f + 80.0f * t, centre.y}; };
        engine::Input::Device().Touch(0, at(from), engine::TouchPhase::Began);
        ui.world.Step();
        engine::Input::Device().Touch(0, at(to), engine::TouchPhase::Moved);
        ui.world.Step();
        engine::Input::Device().Touch(0, at(to), engine::TouchPhase::Ended);
        ui.world.Step();
    }

  private:
    engine::GameObject* Row(const char* name, engine::GameObject* parent) {
        engine::GameObject* row = ui.Box(name, 0, 0, 10, 10, parent)->gameObject();
        row->AddComponent<engine::Image>();  // the finger's target
        return row;
    }
    engine::Text* Label(const char* name, engine::GameObject* parent) {
        engine::Text* label =
            ui.Rect(name, {0, 0}, {1, 1}, {0, 0}, {0, 0}, parent)->gameObject()->AddComponent<engine::Text>();
        label->raycastTarget = false;
        return label;
    }
    engine::Ref<engine::RectTransform> _placed;
    /// Moves the control's row to an 80 x 20 box at (300, 160) and gives the box's centre.
    engine::Vector2 Place(engine::Component* control) {
        auto* rect = engine::RectTransform::Of(control->gameObject());
        // The row is the container's child; the containers fill the screen, so its box is in pixels.
        engine::Transform* row = control->transform();
        while (row->parent()->parent()->gameObject()->GetComponent<DevUIController>() == nullptr)
            row = row->parent();
        // The row pressed before goes back off the screen, so only this one lies under the finger.
        if (engine::RectTransform* before = _placed.Get()) {
            before->SetOffsetMin({-1000, -1000});
            before->SetOffsetMax({-990, -990});
        }
        auto* rowRect = engine::RectTransform::Of(row->gameObject());
        _placed = engine::Ref<engine::RectTransform>(rowRect);
        rowRect->SetAnchorMin({0, 0});
        rowRect->SetAnchorMax({0, 0});
        rowRect->SetOffsetMin({300, 160});
        rowRect->SetOffsetMax({380, 180});
        if (rowRect != rect) {
            rect->SetAnchorMin({0, 0});
            rect->SetAnchorMax({1, 1});
            rect->SetOffsetMin({0, 0});
            rect->SetOffsetMax({0, 0});
        }
        return {340, 170};
    }
};

}  // namespace overlaytest
