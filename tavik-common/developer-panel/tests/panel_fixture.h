#pragma once
// A scene with the debug console, a main camera and a developer panel built in the plain look, whose
// settings asset the test chooses before the panel starts.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/io/application.h"
#include "platform/debug-console/build_debug_console.h"
#include "tavik-common/developer-panel/build_developer_panel.h"
#include "tavik-common/developer-panel/developer_panel.h"
#include "tavik-common/developer-panel/developer_panel_swipe_controller.h"
#include "tavik-common/developer-panel/register_developer_panel_types.h"
#include "testkit/test_world.h"

namespace TavikCommon::panel_testing {

class PanelFixture {
  public:
    PanelFixture() {
        RegisterDeveloperPanelTypes();
        const auto resources = world.dataFolder() / "resources";
        std::filesystem::create_directories(resources);
        engine::Resources::SetRoot(resources.string());
        engine::Application::SetDevelopmentBuild(true);
        engine::GameObject* eye = world.Create("Main Camera");
        eye->tag = "MainCamera";
        eye->AddComponent<engine::Camera>();
        console = platform::debug_console::BuildDebugConsole();
    }

    /// The settings asset the panel loads; absent unless asked for.
    DeveloperPanelSettings* Settings() {
        if (_settings == nullptr) {
            _settings = engine::Object::Create<DeveloperPanelSettings>();
            engine::Resources::Add(DeveloperPanelSettings::kResourceName, _settings);
        }
        return _settings;
    }

    DeveloperPanel* Build(DevPanelTriggerOption option) {
        Settings()->triggerOption = option;
        return BuildPanel();
    }
    /// With whatever settings asset there is (or none).
    DeveloperPanel* BuildPanel() {
        panel = BuildDeveloperPanel(console);
        return panel;
    }

    std::vector<std::string> TabKeys() const {
        std::vector<std::string> keys;
        for (auto* tab : console->panelRoot->tabController->Tabs()) keys.push_back(tab->key);
        return keys;
    }

    /// Pixels from a viewport x (the screen is 1080 wide unless a test changes it), at mid height.
    static engine::Vector2 At(float x) { return {x * 1080.0f, 960.0f}; }
    void Touch(int finger, float x, engine::TouchPhase phase) {
        engine::Input::Device().Touch(finger, At(x), phase);
    }

    float ContentX() const { return panel->rootRectTransformContent()->anchoredPosition().x; }

    testkit::TestWorld world;
    platform::debug_console::DebugConsole* console = nullptr;
    DeveloperPanel* panel = nullptr;

  private:
    DeveloperPanelSettings* _settings = nullptr;
};

}  // namespace TavikCommon::panel_testing
