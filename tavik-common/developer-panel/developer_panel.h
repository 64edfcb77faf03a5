#pragma once
// DeveloperPanel: the development panel over the in-game debug console. It adds the scenes, cheats and
// languages tabs (and any extra ones) to the console, builds rows on the cheats tab for other code,
// adds system information, places or switches off the console's trigger, fits the panel to the safe
// area, and can slide in with a swipe (DeveloperPanelSwipeController). Two console options: clearing
// the preference store and mailing the console log; both act only in a development build.
//
// Set-up: the settings come from the data asset "DeveloperPanelSettings" when the panel is set up
// (its defaults, with one warning line, when the asset is missing); the start step makes this panel the
// Instance and sets up the tabs once the console exists (at start, or on a later frame when the console
// comes later); the frame after that closes the panel and hides the console's panel.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/reflect/enum_names.h"
#include "engine/threading/copy_on_write_list.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "platform/debug-console/debug_console.h"
#include "platform/debug-console/log_tab.h"
#include "platform/debug-console/tab_controller.h"
#include "tavik-common/developer-panel/base_tab_controller.h"
#include "tavik-common/developer-panel/developer_panel_settings.h"
#include "tavik-common/developer-panel/gamepad_virtual_cursor.h"

namespace TavikCommon {

class DeveloperPanelSwipeController;

class DeveloperPanel : public engine::Behaviour {
  public:
    /// The console's tab keys are these names.
    enum class Tab : std::int32_t {
        SystemInformation = 0,
        Options = 1,
        Console = 2,
        Profiler = 3,
        Cheats = 4,
        Scenes = 5,
        Languages = 6
    };
    enum class LoadState : std::int32_t { NOT_INITIALISED = 0, FIRST_UPDATE = 1, DONE_SETUP = 2 };

    static constexpr const char* CONSOLE_TEMP_FILENAME = "consoledump.txt";
    static constexpr const char* kSystemInfoCategory = "TavikCommon";

    // Designer fields.
    engine::Ref<engine::CanvasScaler> canvasScaler;
    engine::Ref<engine::CanvasScaler>
        canvasScalerLandscape;  ///< kept for the scene; the copy uses canvasScaler
    engine::Ref<engine::GameObject> ToggleValuePrefab;
    engine::Ref<engine::GameObject> TextDisplayPrefab;
    engine::Ref<engine::GameObject> SliderPrefab;  ///< carries a FloatValueConfig
    engine::Ref<engine::GameObject> ButtonPrefab;
    engine::Ref<engine::GameObject> DropDownPrefab;
    engine::Ref<engine::GameObject> errorNotificationPrefab;
    engine::Ref<engine::GameObject> logFilterScrollRectPrefab;
    engine::Ref<engine::GameObject> logFilterOptionPrefab;
    engine::Ref<CheatsTabController> cheatsTabController;
    engine::Ref<ScenesTabController> scenesTabController;
    engine::Ref<LanguagesTabController> languagesTabController;
    std::vector<engine::Ref<BaseTabController>> extraTabsController;

    /// Nothing raises it: the panel's time-scale input does nothing.
    std::function<void(float)> OnTimescaleChanged = [](float) {};
    /// A scene button's name and path, just before its scene loads.
    engine::CopyOnWriteList<std::function<void(const std::string& sceneName, const std::string& scenePath)>>
        OnSceneLoad;

    inline static engine::Ref<DeveloperPanelSettings> settings;

    static DeveloperPanel* Instance() { return _instance.Get(); }
    static void SetInstance(DeveloperPanel* panel) { _instance = engine::Ref<DeveloperPanel>(panel); }
    /// `settings`, loaded from its asset (or made with its defaults) when it is not set yet.
    static DeveloperPanelSettings& LoadSettings();

    bool isOpen() const { return _isOpen; }
    platform::debug_console::TabController* tabController() const { return _tabController.Get(); }
    LoadState loadState() const { return _loadState; }
    engine::RectTransform* rootRectTransformContent() const { return _rootRectTransformContent.Get(); }
    DeveloperPanelSwipeController* swipeController() const { return _developerPanelSwipeController.Get(); }
    const std::vector<std::string>& consoleLogFilters() const { return _consoleLogFilters; }

    void SetupTabs();
    void AddCustomTabs(BaseTabController* controller);
    void SetupTriggerZone();
    void Open();
    void Close();
    void Toggle();
    /// 1 shows the panel in place, 0 moves it left by half the screen width; clamped to 0..1.
    void SetShownScalar(float scalar);

    // Rows on the cheats tab, whatever tab is passed.
    engine::Button* AddButton(const std::string& name, Tab tab);
    engine::Slider* AddSlider(float initValue, float min, float max, const std::string& name, Tab tab);
    engine::Text* AddText(const std::string& name, Tab tab);
    engine::Toggle* AddToggle(bool initValue, const std::string& strName);
    // Rows under a parent of the caller's. Each is null, after an error line, without its template or parent.
    engine::Button* AddButton(const std::string& name, engine::RectTransform* parent);
    engine::Slider* AddSlider(float initValue, float min, float max, const std::string& name,
                              engine::RectTransform* parent);
    engine::Text* AddText(const std::string& name, engine::RectTransform* parent);
    engine::Toggle* AddToggle(bool initValue, const std::string& name, engine::RectTransform* parent);
    engine::Dropdown* AddDropDown(const std::string& name, const std::vector<std::string>& options,
                                  int initOption, engine::RectTransform* parent);

    void AddLogFilterOption(const std::string& option);
    void SetActiveTab(Tab tab);
    void DeleteAllChildrensInTab(Tab tab);
    void EnableCursorWithGamepad(bool use) {}

    // Console options; development builds only.
    void ClearPlayerPrefs();
    void EmailLogs();
    static std::string BuildPlayerLogText();
    /// The dump's fixed place: the persistent data folder's "consoledump.txt".
    static std::string ConsoleDumpPath();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    /// The start steps that need the console: system information, trigger, pinned-canvas notice.
    void ConnectConsole();
    void InitialiseScenesTab();
    void AddExtraSystemInfo();
    void ModifyDexlorTabs();
    void DexlorVisibiltyChanged(bool isVisible);
    void OnPinnedUiCanvasCreated(engine::RectTransform* canvasTransform);
    bool UseSwipeController() const;
    bool UseHorizontalSwipe() const;
    engine::RectTransform* CheatsContainer() const;
    engine::GameObject* Row(const engine::Ref<engine::GameObject>& prefab, const char* kind,
                            engine::RectTransform* parent) const;
    void AddSceneButton(const std::string& sceneName, const std::string& scenePath,
                        engine::RectTransform* parent);

    inline static engine::Ref<DeveloperPanel> _instance;

    engine::Ref<platform::debug_console::TabController> _tabController;
    engine::Ref<engine::GameObject> _debugPanelRoot;
    bool _setup = false;
    engine::Ref<engine::RectTransform> _rootRectTransformContent;
    engine::Ref<engine::GameObject> _triggerRoot;
    LoadState _loadState = LoadState::NOT_INITIALISED;
    engine::Ref<DeveloperPanelSwipeController> _developerPanelSwipeController;
    engine::Ref<platform::debug_console::LogTab> _consoleTabController;
    std::vector<std::string> _consoleLogFilters;
    bool _isOpen = false;
    engine::Ref<GamepadVirtualCursor> _gamepadVirtualCursor;  ///< not read: gamepads do not drive the panel
    engine::Ref<platform::debug_console::DebugConsole> _console;
    engine::CopyOnWriteList<std::function<void(bool)>>::Handle _visibilitySubscription = 0;
    engine::CopyOnWriteList<std::function<void(engine::RectTransform*)>>::Handle _pinnedSubscription = 0;
};

}  // namespace TavikCommon

template <>
struct engine::EnumNames<TavikCommon::DeveloperPanel::Tab> {
    static constexpr engine::EnumName values[] = {{"SystemInformation", 0}, {"Options", 1}, {"Console", 2},
                                                  {"Profiler", 3},          {"Cheats", 4},  {"Scenes", 5},
                                                  {"Languages", 6}};
};
template <>
struct engine::EnumNames<TavikCommon::DeveloperPanel::LoadState> {
    static constexpr engine::EnumName values[] = {
        {"NOT_INITIALISED", 0}, {"FIRST_UPDATE", 1}, {"DONE_SETUP", 2}};
};
