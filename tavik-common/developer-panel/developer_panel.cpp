/*
 * Runs the developer panel inside the debug console: it hands its tabs to the console, fills them
 * with rows cloned from templates, and opens or closes by swipe or by the console's trigger. Awake
 * loads the shared settings, Start sets up the tabs if a console exists, and Update catches a
 * console that arrives later. A load state leads from set-up, through one round of adjustments in
 * Update, to done. Callbacks hold a reference to the panel and check it before use, since the
 * console or a button may call them after the panel is gone.
 */
#include "tavik-common/developer-panel/developer_panel.h"

#include <algorithm>
#include <cstdio>

#include "engine/assets/resources.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/io/application.h"
#include "engine/io/file_system.h"
#include "engine/io/path.h"
#include "engine/io/player_prefs.h"
#include "engine/reflect/json_record.h"
#include "engine/scene/instantiate.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_mask_2d.h"
#include "platform/debug-console/information_tab.h"
#include "platform/debug-console/small_screen_menu_controller.h"
#include "tavik-common/core/BuildPipeline/build_info.h"
#include "tavik-common/core/BuildPipeline/version_info.h"
#include "tavik-common/core/Console/d.h"
#include "tavik-common/developer-panel/dev_panel_safe_area.h"
#include "tavik-common/developer-panel/developer_panel_native_sharing.h"
#include "tavik-common/developer-panel/developer_panel_swipe_controller.h"
#include "tavik-common/developer-panel/float_value_config.h"

namespace TavikCommon {

using platform::debug_console::ConsoleTab;
using platform::debug_console::DebugConsole;
using platform::debug_console::DebugPanelRoot;
using platform::debug_console::LogEntry;
using platform::debug_console::LogType;

namespace {

constexpr const char* kCategory = "DeveloperPanel";

// Formats a slider's value, for example 2.34 as "2.3". The buffer bounds the result to 31
// characters.
std::string OneDecimal(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
    return text;
}

const char* TypeName(LogType type) {
    switch (type) {
        case LogType::Error:
            return "ERROR";
        case LogType::Assert:
            return "ASSERT";
        case LogType::Warning:
            return "WARNING";
        case LogType::Log:
            return "LOG";
        case LogType::Exception:
            return "EXCEPTION";
    }
    // Reached only by a value outside the listed types, which is then shown as a plain log entry.
    return "LOG";
}

// Finds the enumerator's name, which serves as the console tab's key. A value with no entry gives
// an empty view.
std::string_view TabKey(DeveloperPanel::Tab tab) {
    for (const engine::EnumName& entry : engine::EnumNames<DeveloperPanel::Tab>::values)
        if (entry.value == static_cast<std::int32_t>(tab)) return entry.name;
    return {};
}

/// The entries of `from` not in `except`, each once, in order of first appearance.
std::vector<std::string> Except(const std::vector<std::string>& from,
                                const std::vector<std::string>& except) {
    std::vector<std::string> kept;
    for (const std::string& entry : from) {
        if (std::find(except.begin(), except.end(), entry) != except.end()) continue;
        if (std::find(kept.begin(), kept.end(), entry) != kept.end()) continue;
        kept.push_back(entry);
    }
    return kept;
}

std::vector<std::string> Containing(const std::vector<std::string>& from, std::string_view part) {
    std::vector<std::string> kept;
    for (const std::string& entry : from)
        if (entry.find(part) != std::string::npos) kept.push_back(entry);
    return kept;
}

// Prefers the canvas that the panel root refers to, and searches the children only if there is no
// root component or its reference is empty.
engine::Canvas* RootCanvas(const engine::GameObject* root) {
    if (root == nullptr) return nullptr;
    if (const DebugPanelRoot* panelRoot = root->GetComponent<DebugPanelRoot>())
        if (engine::Canvas* canvas = panelRoot->canvas.Get()) return canvas;
    return root->GetComponentInChildren<engine::Canvas>(true);
}

}  // namespace

// Returns the shared settings, loading them on first use. If the asset is missing, a default
// object is kept in its place, so later calls reuse it without loading or warning again.
DeveloperPanelSettings& DeveloperPanel::LoadSettings() {
    if (DeveloperPanelSettings* loaded = settings.Get()) return *loaded;
    DeveloperPanelSettings* asset =
        engine::Resources::Load<DeveloperPanelSettings>(DeveloperPanelSettings::kResourceName);
    if (asset == nullptr) {
        D::Warn(kCategory, "no settings asset", DeveloperPanelSettings::kResourceName,
                "- using the defaults");
        asset = engine::Object::Create<DeveloperPanelSettings>();
    }
    settings = engine::Ref<DeveloperPanelSettings>(asset);
    return *asset;
}

// Reads the settings without loading them: before LoadSettings has run the answer is false,
// meaning the console's trigger is used.
bool DeveloperPanel::UseSwipeController() const {
    const DeveloperPanelSettings* current = settings.Get();
    return current != nullptr && current->triggerOption == DevPanelTriggerOption::SwipeController;
}

// Unlike the swipe check above, this answers true while no settings are loaded, so horizontal
// sliding is the default.
bool DeveloperPanel::UseHorizontalSwipe() const {
    const DeveloperPanelSettings* current = settings.Get();
    return current == nullptr ||
           current->swipeDirectionTrigger == DevPanelSwipeDirectionTrigger::Left_To_Right;
}

void DeveloperPanel::Awake() {
    // The settings and the instance are static and would outlive an engine reset, so a hook clears
    // them. The static local keeps later panels from adding the hook again.
    static const bool hooked = [] {
        engine::Engine::AddResetHook([] {
            settings = nullptr;
            _instance = nullptr;
        });
        return true;
    }();
    (void)hooked;
    LoadSettings();
}

void DeveloperPanel::Start() {
    SetInstance(this);
    // With no console, SetupTabs would only log an error. Skipping it leaves the load state at
    // NOT_INITIALISED, which makes Update look for the console.
    DebugConsole* console = DebugConsole::Instance();
    // The tabs go in first, so that the sliding content exists when the swipe's opening places it.
    if (console != nullptr) SetupTabs();
    InitialiseScenesTab();
    if (UseSwipeController()) {
        _developerPanelSwipeController = engine::Ref<DeveloperPanelSwipeController>(
            gameObject()->AddComponent<DeveloperPanelSwipeController>());
        // Opening marks the panel as open, so that the first Update's Close does not return early.
        // The scalar of zero then moves the content to its hidden position for the time in
        // between.
        Open();
        SetShownScalar(0.0f);
    }
    // Set by a successful SetupTabs, so a console without a panel root is not connected here;
    // Update tries it again.
    if (_console) ConnectConsole();
}

// The second half of taking on a console, run from Start or from Update after SetupTabs has stored
// it. The subscription handle is kept for OnDestroy.
void DeveloperPanel::ConnectConsole() {
    AddExtraSystemInfo();
    SetupTriggerZone();
    const engine::Ref<DeveloperPanel> self(this);
    _pinnedSubscription = _console->OnPinnedUiCanvasCreated.Add([self](engine::RectTransform* canvas) {
        if (DeveloperPanel* panel = self.Get()) panel->OnPinnedUiCanvasCreated(canvas);
    });
}

void DeveloperPanel::OnDestroy() {
    if (DebugConsole* console = _console.Get()) {
        // A handle of zero means that subscription was never made, as when the panel is destroyed
        // before a console was found.
        if (_visibilitySubscription != 0) console->OnPanelVisibilityChanged.Remove(_visibilitySubscription);
        if (_pinnedSubscription != 0) console->OnPinnedUiCanvasCreated.Remove(_pinnedSubscription);
    }
    _visibilitySubscription = _pinnedSubscription = 0;
    // A newer panel may have taken the instance slot in its own Start, and must keep it when this
    // one goes.
    if (Instance() == this) SetInstance(nullptr);
}

// Drives the load state. While NOT_INITIALISED it tries to take on a console; in FIRST_UPDATE it
// makes the final adjustments and hides the panel; after that it returns at once. A console taken
// on here gets its adjustments in the next Update, not in the same one.
void DeveloperPanel::Update() {
    if (_loadState == LoadState::NOT_INITIALISED) {
        // A console that came after the panel: it is taken on once it is there.
        if (DebugConsole::Instance() == nullptr) return;
        SetupTabs();
        if (_console) ConnectConsole();
        return;
    }
    if (_loadState != LoadState::FIRST_UPDATE) return;
    ModifyDexlorTabs();
    Close();
    // Close does nothing when the panel is not marked open, so the console is told to hide
    // separately.
    if (DebugConsole* console = _console.Get()) console->HidePanel();
}

// Fills the scenes tab from the build's scene list, in two groups: names containing "TestScene",
// case-sensitive, go under the second heading and the rest under the first. For "Main" and
// "TestSceneUI", Main lands under LOAD SCENE and TestSceneUI under TEST SCENES. Without build info
// only the two headings appear.
void DeveloperPanel::InitialiseScenesTab() {
    ScenesTabController* scenes = scenesTabController.Get();
    engine::RectTransform* container = scenes != nullptr ? scenes->Container.Get() : nullptr;
    if (container == nullptr) return;
    const BuildInfo* build = BuildInfo::Current().Get();
    const std::vector<std::string> names = build != nullptr ? build->levelNames : std::vector<std::string>{};
    const std::vector<std::string> paths = build != nullptr ? build->levelPaths : std::vector<std::string>{};
    const std::vector<std::string> testNames = Containing(names, "TestScene");
    const std::vector<std::string> testPaths = Containing(paths, "TestScene");
    const std::vector<std::string> levelNames = Except(names, testNames);
    const std::vector<std::string> levelPaths = Except(paths, testPaths);

    AddText("LOAD SCENE", container);
    // The path is taken from the same position in the filtered path list; if that list is shorter,
    // the button gets an empty path.
    for (std::size_t i = 0; i < levelNames.size(); ++i)
        AddSceneButton(levelNames[i], i < levelPaths.size() ? levelPaths[i] : std::string(), container);
    AddText("TEST SCENES", container);
    for (std::size_t i = 0; i < testNames.size(); ++i)
        AddSceneButton(testNames[i], i < testPaths.size() ? testPaths[i] : std::string(), container);
    // The tab's own start step has not taken its canvas yet when the panel starts.
    engine::Canvas* canvas =
        scenes->canvas ? scenes->canvas.Get() : scenes->gameObject()->GetComponent<engine::Canvas>();
    if (canvas != nullptr) canvas->SetEnabled(true);
}

void DeveloperPanel::AddSceneButton(const std::string& sceneName, const std::string& scenePath,
                                    engine::RectTransform* parent) {
    engine::Button* button = AddButton(sceneName, parent);
    if (button == nullptr) return;
    const engine::Ref<DeveloperPanel> self(this);
    // The name and path are captured by value because the click comes long after the parameters
    // are gone.
    button->onClick.AddListener([self, sceneName, scenePath] {
        DeveloperPanel* panel = self.Get();
        if (panel == nullptr) return;
        // The panel is toggled first, then OnSceneLoad is raised, so its listeners run before the
        // load is requested.
        panel->Toggle();
        panel->OnSceneLoad.Invoke(sceneName, scenePath);
        engine::SceneManager::LoadScene(sceneName);
    });
}

// Adds the panel's own lines to the console's system information. The values are read once, when
// the console is connected; missing build info or a missing scene leaves an empty value, while a
// missing VersionInfo leaves its line out.
void DeveloperPanel::AddExtraSystemInfo() {
    DebugConsole* console = DebugConsole::Instance();
    if (console == nullptr) return;
    const BuildInfo* build = BuildInfo::Current().Get();
    const engine::Scene* scene = engine::SceneManager::GetActiveScene();
    console->AddSystemInfo(kSystemInfoCategory, "BuildTime", build != nullptr ? build->buildTime : "", false);
    console->AddSystemInfo(kSystemInfoCategory, "Scene", scene != nullptr ? scene->name : "", false);
    if (const VersionInfo* version = VersionInfo::Current().Get())
        console->AddSystemInfo(kSystemInfoCategory, "Build Number", version->version, false);
    console->AddSystemInfo(kSystemInfoCategory, "Symbols", build != nullptr ? build->scriptingSymbols : "",
                           false);
    console->AddSystemInfo(kSystemInfoCategory, "Built By", build != nullptr ? build->builtByUser : "",
                           false);
    console->AddSystemInfo(kSystemInfoCategory, "Language",
                           engine::ToString(engine::Application::GetSystemLanguage()), false);
}

void DeveloperPanel::SetupTriggerZone() {
    DebugConsole* console = DebugConsole::Instance();
    if (console == nullptr) return;
    platform::debug_console::DebugTriggerRoot* trigger = console->triggerRoot.Get();
    // Stored before the swipe check, so the trigger's object is known in both modes, or empty if
    // the console has no trigger.
    _triggerRoot = engine::Ref<engine::GameObject>(trigger != nullptr ? trigger->gameObject() : nullptr);
    // With the swipe controller the console's own trigger is switched off, and its size and
    // position settings are not applied.
    if (UseSwipeController()) {
        console->SetTriggerEnabled(false);
        return;
    }
    const DeveloperPanelSettings& current = LoadSettings();
    if (trigger != nullptr)
        if (engine::RectTransform* rect = trigger->triggerRect.Get()) {
            // One setting gives both sides, so the trigger area is square.
            const float side = static_cast<float>(current.triggerButtonSize);
            rect->SetSizeDelta({side, side});
        }
    console->triggerService().SetPosition(current.triggerZonePosition);
}

void DeveloperPanel::OnPinnedUiCanvasCreated(engine::RectTransform* canvasTransform) {
    // The fit goes on the canvas's first child, not on the canvas itself, so a canvas without
    // children is left as it is.
    if (canvasTransform == nullptr || canvasTransform->gameObject()->transform()->childCount() == 0) return;
    engine::GameObject* first = canvasTransform->gameObject()->transform()->GetChild(0)->gameObject();
    if (first->GetComponent<DevPanelSafeArea>() == nullptr) first->AddComponent<DevPanelSafeArea>();
}

// Takes on the console: stores its parts, adds the tabs, fits the content to the safe area and
// subscribes to visibility. On an early return for a missing root the load state is unchanged, so
// Update can call this again.
void DeveloperPanel::SetupTabs() {
    DebugConsole* console = DebugConsole::Instance();
    DebugPanelRoot* root = console != nullptr ? console->panelRoot.Get() : nullptr;
    if (root == nullptr) {
        D::Error(kCategory, "no debug console panel in the scene: the tabs are not set up");
        return;
    }
    if (_loadState != LoadState::NOT_INITIALISED) return;  // once: the console's tabs hold ours already
    _console = engine::Ref<DebugConsole>(console);
    _debugPanelRoot = engine::Ref<engine::GameObject>(root->gameObject());
    // Must be set before the tabs are added, because AddCustomTabs adds them through this
    // reference.
    _tabController = root->tabController;

    // This order, with the extra tabs last, is the order in which the console receives them.
    AddCustomTabs(scenesTabController.Get());
    AddCustomTabs(cheatsTabController.Get());
    AddCustomTabs(languagesTabController.Get());
    for (const engine::Ref<BaseTabController>& extra : extraTabsController) AddCustomTabs(extra.Get());

    engine::Canvas* canvas = RootCanvas(root->gameObject());
    if (canvas != nullptr && canvas->gameObject()->transform()->childCount() > 0) {
        // The canvas's first child is the content that SetShownScalar slides; until it is stored
        // here, that method does nothing.
        engine::GameObject* content = canvas->gameObject()->transform()->GetChild(0)->gameObject();
        _rootRectTransformContent = engine::Ref<engine::RectTransform>(engine::RectTransform::Of(content));
        if (content->GetComponent<DevPanelSafeArea>() == nullptr) content->AddComponent<DevPanelSafeArea>();
    }
    // The console's small-screen menu component is removed only when the panel opens by a
    // left-to-right swipe; other modes keep it.
    if (UseSwipeController() && UseHorizontalSwipe())
        if (platform::debug_console::TabController* tabs = _tabController.Get())
            if (auto* menu =
                    tabs->gameObject()->GetComponent<platform::debug_console::SmallScreenMenuController>())
                engine::Object::Destroy(menu);
    if (errorNotificationPrefab && canvas != nullptr)
        engine::Instantiate(errorNotificationPrefab.Get(), canvas->gameObject()->transform());

    const engine::Ref<DeveloperPanel> self(this);
    _visibilitySubscription = console->OnPanelVisibilityChanged.Add([self](bool isVisible) {
        if (DeveloperPanel* panel = self.Get()) panel->DexlorVisibiltyChanged(isVisible);
    });
    if (platform::debug_console::OptionsContainer* options = console->options.Get()) {
        // OnDestroy does not take these options out of the console, so their callbacks rely on the
        // check of self to do nothing once the panel is gone.
        options->AddOption("ClearPlayerPrefs", [self] {
            if (DeveloperPanel* panel = self.Get()) panel->ClearPlayerPrefs();
        });
        options->AddOption("EmailLogs", [self] {
            if (DeveloperPanel* panel = self.Get()) panel->EmailLogs();
        });
    }
    // Set last, once the tabs and subscriptions are in place; from here Update moves on to its
    // adjustments and the guard above blocks a second set-up.
    _loadState = LoadState::FIRST_UPDATE;
}

// Switches the tab object on, since the builder leaves it inactive, and links the controller to
// the console tab beside it. A null controller is skipped, so a panel may lack some of its tabs.
void DeveloperPanel::AddCustomTabs(BaseTabController* controller) {
    if (controller == nullptr) return;
    controller->gameObject()->SetActive(true);
    controller->tab = engine::Ref<ConsoleTab>(controller->gameObject()->GetComponent<ConsoleTab>());
    if (platform::debug_console::TabController* tabs = _tabController.Get())
        tabs->AddTab(controller->tab.Get(), true);
}

// Adjusts the console's own parts once the tabs are in. The state becomes DONE_SETUP even if the
// root has gone, so this runs only once per panel.
void DeveloperPanel::ModifyDexlorTabs() {
    engine::GameObject* root = _debugPanelRoot.Get();
    if (root != nullptr) {
        if (auto* information = root->GetComponentInChildren<platform::debug_console::InformationTab>(true))
            if (information->gameObject()->GetComponent<engine::RectMask2D>() == nullptr)
                information->gameObject()->AddComponent<engine::RectMask2D>();
        _consoleTabController = engine::Ref<platform::debug_console::LogTab>(
            root->GetComponentInChildren<platform::debug_console::LogTab>(true));
        engine::Canvas* canvas = RootCanvas(root);
        engine::CanvasScaler* target =
            canvas != nullptr ? canvas->gameObject()->GetComponent<engine::CanvasScaler>() : nullptr;
        if (engine::CanvasScaler* source = canvasScaler.Get();
            source != nullptr && target != nullptr && source != target)
            engine::ObjectFromJson(*target, engine::ObjectToJson(*source));
    }
    _loadState = LoadState::DONE_SETUP;
}

// Called by the console's event, so _isOpen also follows a show or hide that did not come through
// Open or Close.
void DeveloperPanel::DexlorVisibiltyChanged(bool isVisible) {
    _isOpen = isVisible;
    if (!isVisible)
        if (DeveloperPanelSwipeController* swipe = _developerPanelSwipeController.Get())
            swipe->ClearTouches();
    if (platform::debug_console::TabController* tabs = _tabController.Get())
        if (ConsoleTab* active = tabs->ActiveTab()) active->gameObject()->SetActive(_isOpen);
}

void DeveloperPanel::Open() {
    if (_isOpen) return;
    // The console may already be showing its panel while _isOpen is still false, so its own state
    // is asked before showing it.
    if (DebugConsole* console = DebugConsole::Instance(); console != nullptr && !console->IsPanelVisible())
        console->ShowPanel();
    SetShownScalar(1.0f);
    _isOpen = true;
}

void DeveloperPanel::Close() {
    if (!_isOpen) return;
    DeveloperPanelSwipeController* swipe = _developerPanelSwipeController.Get();
    // With a swipe controller the content is moved to its hidden position before the console
    // hides. Otherwise Toggle does the work, going by the console's visibility.
    if (UseSwipeController() && swipe != nullptr) {
        SetShownScalar(0.0f);
        swipe->ClearTouches();
        if (DebugConsole* console = DebugConsole::Instance()) console->HidePanel();
    } else {
        Toggle();
    }
    // Set after either branch, so the flag ends false whatever Toggle left in it.
    _isOpen = false;
}

// The swipe controller takes over when it is in use. Without it, the console's visibility decides
// the direction rather than _isOpen, and without a console nothing happens.
void DeveloperPanel::Toggle() {
    if (DeveloperPanelSwipeController* swipe = _developerPanelSwipeController.Get();
        UseSwipeController() && swipe != nullptr) {
        swipe->Toggle();
        return;
    }
    DebugConsole* console = DebugConsole::Instance();
    if (console == nullptr) return;
    if (console->IsPanelVisible()) {
        console->HidePanel();
        _isOpen = false;
    } else {
        console->ShowPanel();
        _isOpen = true;
    }
}

// Places the content for a shown share from 0 to 1, with values outside clamped. On a screen 1080
// wide, 0 gives x of -540, 0.25 gives -405 and 1 gives 0. Without horizontal swiping the content
// stays at the origin for every scalar.
void DeveloperPanel::SetShownScalar(float scalar) {
    engine::RectTransform* content = _rootRectTransformContent.Get();
    if (content == nullptr) return;
    if (!UseHorizontalSwipe()) {
        content->SetAnchoredPosition({0.0f, 0.0f});
        return;
    }
    const float shown = std::clamp(scalar, 0.0f, 1.0f);
    content->SetAnchoredPosition(
        {(1.0f - shown) * (-0.5f * static_cast<float>(engine::Screen::width())), 0.0f});
}

// The parent for rows added without a container of their own. A null result is passed on to Row,
// which logs it and makes no row.
engine::RectTransform* DeveloperPanel::CheatsContainer() const {
    const CheatsTabController* cheats = cheatsTabController.Get();
    return cheats != nullptr ? cheats->Container.Get() : nullptr;
}

// Clones a template under the parent, the common first step of the Add methods. A missing template
// or parent is logged with the row's kind and gives null, which the callers return in turn.
engine::GameObject* DeveloperPanel::Row(const engine::Ref<engine::GameObject>& prefab, const char* kind,
                                        engine::RectTransform* parent) const {
    if (!prefab) {
        D::Error(kCategory, "no template for a", kind, "row", this);
        return nullptr;
    }
    if (parent == nullptr) {
        D::Error(kCategory, "no container for a", kind, "row", this);
        return nullptr;
    }
    engine::GameObject* row = engine::Instantiate(prefab.Get(), parent->gameObject()->transform());
    if (row != nullptr) row->SetActive(true);  // templates wait inactive in the scene
    return row;
}

engine::Button* DeveloperPanel::AddButton(const std::string& name, Tab tab) {
    return AddButton(name, CheatsContainer());
}
engine::Slider* DeveloperPanel::AddSlider(float initValue, float min, float max, const std::string& name,
                                          Tab tab) {
    return AddSlider(initValue, min, max, name, CheatsContainer());
}
engine::Text* DeveloperPanel::AddText(const std::string& name, Tab tab) {
    return AddText(name, CheatsContainer());
}
engine::Toggle* DeveloperPanel::AddToggle(bool initValue, const std::string& strName) {
    return AddToggle(initValue, strName, CheatsContainer());
}

engine::Button* DeveloperPanel::AddButton(const std::string& name, engine::RectTransform* parent) {
    engine::GameObject* row = Row(ButtonPrefab, "button", parent);
    if (row == nullptr) return nullptr;
    // Writes the name into each text of the row, so a button template cannot hold a second, fixed
    // text.
    for (engine::Text* text : row->GetComponentsInChildren<engine::Text>(true)) text->text = name;
    return row->GetComponentInChildren<engine::Button>(true);
}

// Works with two kinds of template: one with a FloatValueConfig, which supplies the slider and
// both texts, and one with just a slider, which then shows neither name nor value.
engine::Slider* DeveloperPanel::AddSlider(float initValue, float min, float max, const std::string& name,
                                          engine::RectTransform* parent) {
    engine::GameObject* row = Row(SliderPrefab, "slider", parent);
    if (row == nullptr) return nullptr;
    FloatValueConfig* config = row->GetComponentInChildren<FloatValueConfig>(true);
    engine::Slider* slider =
        config != nullptr ? config->slider.Get() : row->GetComponentInChildren<engine::Slider>(true);
    if (slider == nullptr) {
        D::Error(kCategory, "the slider template has no slider", this);
        return nullptr;
    }
    slider->SetMaxValue(max);
    slider->SetMinValue(min);
    // The range is set first so that the initial value meets the final limits and not those of the
    // template.
    slider->SetValue(initValue);
    const engine::Ref<engine::Text> valueDisplay =
        config != nullptr ? config->valueDisplay : engine::Ref<engine::Text>();
    // Captures the text reference rather than the config, and checks it on each change, so a
    // removed display is simply skipped.
    slider->onValueChanged.AddListener([valueDisplay](float value) {
        if (engine::Text* text = valueDisplay.Get()) text->text = OneDecimal(value);
    });
    // The listener was added after the initial value was set, so the first text has to be written
    // here.
    if (engine::Text* text = valueDisplay.Get()) text->text = OneDecimal(initValue);
    if (config != nullptr)
        if (engine::Text* label = config->nameDisplay.Get()) label->text = name;
    return slider;
}

// Returns null if the template holds no text; the cloned row stays in the container in that case.
engine::Text* DeveloperPanel::AddText(const std::string& name, engine::RectTransform* parent) {
    engine::GameObject* row = Row(TextDisplayPrefab, "text", parent);
    if (row == nullptr) return nullptr;
    engine::Text* text = row->GetComponentInChildren<engine::Text>(true);
    if (text != nullptr) text->text = name;
    return text;
}

// The initial state is set before the caller receives the toggle, so listeners the caller adds do
// not hear that change. The label is written even if the template has no toggle.
engine::Toggle* DeveloperPanel::AddToggle(bool initValue, const std::string& name,
                                          engine::RectTransform* parent) {
    engine::GameObject* row = Row(ToggleValuePrefab, "toggle", parent);
    if (row == nullptr) return nullptr;
    engine::Toggle* toggle = row->GetComponentInChildren<engine::Toggle>(true);
    if (toggle != nullptr) toggle->SetIsOn(initValue);
    if (engine::Text* label = row->GetComponentInChildren<engine::Text>(true)) label->text = name;
    return toggle;
}

engine::Dropdown* DeveloperPanel::AddDropDown(const std::string& name,
                                              const std::vector<std::string>& options, int initOption,
                                              engine::RectTransform* parent) {
    engine::GameObject* row = Row(DropDownPrefab, "drop-down", parent);
    if (row == nullptr) return nullptr;
    // Only texts on objects named "Label" get the row's name; the caption belongs to the drop-down
    // and shows the selected option.
    for (engine::Text* text : row->GetComponentsInChildren<engine::Text>(true))
        if (text->gameObject()->name == "Label") text->text = name;
    engine::Dropdown* dropdown = row->GetComponentInChildren<engine::Dropdown>(true);
    if (dropdown == nullptr) return nullptr;
    // The template's options are cleared first, and the value is set after the new ones are in,
    // because it is an index into them. The refresh then brings the caption into line.
    dropdown->ClearOptions();
    dropdown->AddOptions(options);
    dropdown->SetValue(initOption);
    dropdown->RefreshShownValue();
    return dropdown;
}

void DeveloperPanel::AddLogFilterOption(const std::string& option) {
    if (!_consoleTabController) _consoleLogFilters.push_back(option);
}

// Finds the console tab by its key and activates it. Before SetupTabs, or when no key matches, the
// current tab stays.
void DeveloperPanel::SetActiveTab(Tab tab) {
    platform::debug_console::TabController* tabs = _tabController.Get();
    if (tabs == nullptr) return;
    const std::string_view key = TabKey(tab);
    for (ConsoleTab* consoleTab : tabs->Tabs())
        if (consoleTab->key == key) tabs->SetActiveTab(consoleTab);
}

void DeveloperPanel::DeleteAllChildrensInTab(Tab tab) {
    const BaseTabController* controller = nullptr;
    switch (tab) {
        case Tab::Languages:
            controller = languagesTabController.Get();
            break;
        case Tab::Scenes:
            controller = scenesTabController.Get();
            break;
        case Tab::Cheats:
            controller = cheatsTabController.Get();
            break;
        // Other tabs have no container of this panel's own to empty, so they are left untouched.
        default:
            return;
    }
    engine::RectTransform* container = controller != nullptr ? controller->Container.Get() : nullptr;
    if (container == nullptr) return;
    engine::Transform* parent = container->gameObject()->transform();
    // Counting upwards relies on Destroy leaving the child list unchanged during the loop; if
    // children left at once, the index would skip every second one.
    for (int i = 0; i < parent->childCount(); ++i) engine::Object::Destroy(parent->GetChild(i)->gameObject());
}

// Deletes all stored preferences, not just the panel's, which is why other builds stop at a
// warning.
void DeveloperPanel::ClearPlayerPrefs() {
    if (!engine::Application::IsDevelopmentBuild()) {
        D::Warn(kCategory, "ClearPlayerPrefs is for development builds only: the preferences are kept");
        return;
    }
    engine::PlayerPrefs::DeleteAll();
}

// The file name is fixed, so each dump goes to the same path.
std::string DeveloperPanel::ConsoleDumpPath() {
    return engine::Path::Combine(engine::Application::GetPersistentDataPath(), CONSOLE_TEMP_FILENAME);
}

// Writes the console's entries as text, with the stack trace indented by a tab after each line
// break. An Error "boom" with the trace lines "a" and "b" becomes "ERROR: boom", then "a" and "b"
// on tabbed lines of their own. Without a console the text is empty.
std::string DeveloperPanel::BuildPlayerLogText() {
    std::string text;
    const DebugConsole* console = DebugConsole::Instance();
    if (console == nullptr) return text;
    for (const LogEntry& entry : console->log().Entries()) {
        text += TypeName(entry.type);
        text += ": ";
        text += entry.message;
        text += "\n\t";
        for (const char c : entry.stackTrace) {
            text += c;
            if (c == '\n') text += '\t';
        }
        text += "\n";
    }
    return text;
}

// Writes the log to a file and shares that file with the recipient from the settings. It works in
// development builds only, as logs may hold details of the device or the player.
void DeveloperPanel::EmailLogs() {
    if (!engine::Application::IsDevelopmentBuild()) {
        D::Warn(kCategory, "EmailLogs is for development builds only: nothing is written or shared");
        return;
    }
    const std::string text = BuildPlayerLogText();
    const std::string path = ConsoleDumpPath();
    // The folder has to exist before the write. Failure is judged by the write itself, and then
    // nothing is shared, so an older dump at that path is not sent instead.
    engine::File::CreateDirectory(engine::Application::GetPersistentDataPath());
    if (!engine::File::WriteAllText(path, text)) {
        D::Error(kCategory, "could not write the console dump", path, "- nothing is mailed");
        return;
    }
    DeveloperPanelNativeSharing::Share(LoadSettings().emailLogRecipient, "Console Logs", "check attachment",
                                       path);
}

}  // namespace TavikCommon
