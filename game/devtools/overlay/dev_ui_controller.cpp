/*
 * Builds a tabbed developer panel from row templates, keeps its status lines current and carries
 * out its cheats. Start creates the pages once; the Add helpers clone rows through AddRow and
 * return null when a template or container is missing, and callers skip that null. Update writes
 * into the stored text references only while the panel is open. Controls act through listeners
 * that hold references and look their target up again on use, so a target that has gone is
 * ignored. Most cheats pass CheatsAllowed, change progress and then go to the front end.
 */
#include "game/devtools/overlay/dev_ui_controller.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/object_search.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/io/application.h"
#include "engine/scene/instantiate.h"
#include "game/characters/totem_character.h"
#include "game/devtools/aids/fps_indicator.h"
#include "game/devtools/debug_settings.h"
#include "game/devtools/timing/script_timer.h"
#include "game/devtools/timing/script_timer_uploader.h"
#include "game/flow/level/game_flow_service.h"
#include "game/flow/level/scene_loader.h"
#include "game/flow/map/level_map.h"
#include "game/flow/map/scene_list.h"
#include "game/flow/progress/player_progress_service.h"
#include "game/flow/progress/time_tracker.h"
#include "game/foundation/services/application_info.h"
#include "game/foundation/util/math_util.h"
#include "game/front-end/level-select/level_select_mandala_button.h"
#include "game/front-end/level-select/level_select_mandala_controller.h"
#include "game/logic/checkpoint_node.h"
#include "game/logic/checkpoint_sequencer.h"
#include "game/logic/save_service.h"
#include "game/mechanisms/drivers/settings_service.h"
#include "game/world/camera/camera_controller.h"
#include "game/world/camera/camera_target.h"
#include "game/world/nav/nav_input.h"
#include "qn-common/Cursor/qn_cursor.h"
#include "qn-common/Cursor/swap_cursor.h"
#include "tavik-common/core/Console/d.h"
#include "tavik-common/developer-panel/float_value_config.h"
#include "tavik-common/device-utils/device_utils.h"

namespace {

constexpr const char* kCategory = "DevUIController";
// Compared with a squared distance, so the real limit is about 0.032 units.
constexpr float kCameraTargetMatchDistanceSq = 0.001f;

// Rounds to the given number of decimals: Fixed(12.3456f, 3) gives "12.346". snprintf cuts
// anything longer than the buffer and still terminates it.
std::string Fixed(float value, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, static_cast<double>(value));
    return buffer;
}

// A reference that was never filled, because its row could not be made, is skipped. That lets
// Update write every line without checking each one.
void SetText(const engine::Ref<engine::Text>& text, std::string value) {
    if (engine::Text* live = text.Get()) live->text = std::move(value);
}

// Takes the base Object type and acts only on components; null or any other object fails the cast
// and is left as it is.
void SetShown(engine::Object* object, bool shown) {
    if (auto* rect = dynamic_cast<engine::Component*>(object)) rect->gameObject()->SetActive(shown);
}

}  // namespace

void DevUIController::Start() {
    if (engine::GameObject* menuButton = MenuOpenButton.Get()) menuButton->SetActive(false);
    if (engine::GameObject* outline = safeArea.Get()) outline->SetActive(false);
    // Nothing else builds the pages, and the refresh writes into their rows: build them once here,
    // before the first open.
    if (!_built) {
        // Guards against a repeated Start, which would add every row a second time.
        _built = true;
        InitialiseStatsPanel();
        InitialiseDevPanel();
        InitialiseConfigPanel();
        InitialiseCheatPanel();
    }
}

// Refreshes the status lines from live services each frame. While the panel is closed nothing is
// written, so lines may be out of date until the first update after Open.
void DevUIController::Update() {
    if (!_open) return;
    SetText(_version, "Version: " + ApplicationInfo::bundleVersion());
    SetText(_buildTime, "BuildTime: " + ApplicationInfo::buildTime());
    SetText(_language,
            std::string("Language: ") + engine::ToString(engine::Application::GetSystemLanguage()));
    const engine::Scene* scene = engine::SceneManager::GetActiveScene();
    SetText(_currentScene, "Scene: " + (scene != nullptr ? scene->name : std::string()));
    SetText(_currentCameraPath, "CamTarget: " + CameraTarget::GetFormattedCurrentCameraTargetName());
    // Without a progress service (a bare development scene) the line keeps its text: asking the
    // accessor would log an error every frame.
    if (PlayerProgressService::IsValid())
        SetText(_currentCheckpoint,
                "Checkpoint: " + std::to_string(PlayerProgressService::Instance()->currentCheckpoint));
    SetText(_systemMemUsage,
            "Memory: " + std::to_string(TavikCommon::DeviceUtils::Instance().GetMemoryUsage()));
    // Without a tracker the three time lines keep their last text instead of showing zero.
    if (TimeTracker* tracker = TimeTracker::Instance().Get()) {
        SetText(_currentChunkTimeText,
                "Current Chunk Time (mins): " + Fixed(tracker->MinsPlayingCurrentChunk(), 3));
        SetText(_currentLevelTimeText,
                "Current Level Time (mins): " + Fixed(tracker->MinsPlayingCurrentLevel(), 3));
        SetText(_totalGameTimeText, "Total Game Time (mins): " + Fixed(tracker->SavedTotalGameTimeMins(), 3));
    }
    // Applied only while open; Close does not touch the outline, so it stays as the last refresh
    // left it.
    ShowUISafeAreas(DebugSettings::ShowUISafeAreas());
}

// Panel and open button are swapped so that one of them is visible at a time; the flag is what
// lets Update run.
void DevUIController::Open() {
    SetShown(devPanel.Get(), true);
    SetShown(openButton.Get(), false);
    _open = true;
}

void DevUIController::Close() {
    SetShown(devPanel.Get(), false);
    SetShown(openButton.Get(), true);
    _open = false;
}

// Hides all five pages before showing the requested one. The order matters because the requested
// page is normally one of those just hidden. Passing null leaves every page hidden.
void DevUIController::SetActivePanel(engine::RectTransform* transform) {
    for (const engine::Ref<engine::RectTransform>* content :
         {&statsPanelContent, &configPanelContent, &cheatPanelContent, &devPanelContent, &logsPanelContent})
        SetShown(content->Get(), false);
    SetShown(transform, true);
}

// ---- Pages ----

void DevUIController::InitialiseStatsPanel() {
    // Rows start empty and are filled by Update; their order in this list is their order on the
    // page. The memory line is not among them, since it belongs to the dev page.
    engine::RectTransform* parent = statsPanelContent.Get();
    for (engine::Ref<engine::Text>* line :
         {&_version, &_buildTime, &_language, &_currentScene, &_currentCameraPath, &_currentCheckpoint,
          &_currentChunkTimeText, &_currentLevelTimeText, &_totalGameTimeText})
        *line = engine::Ref<engine::Text>(AddText("", parent));
}

// Rows are appended as the calls run, so the order of statements here is the layout of the page,
// and each heading must come before its controls.
void DevUIController::InitialiseDevPanel() {
    engine::RectTransform* list = devPanelListContent.Get();
    using Experiment = SettingsService::PlaytestExperiment;

    AddText("Cursor", list);
    for (const auto& [label, index] :
         {std::pair<const char*, int>{"Use Diamond cursor", 0}, {"Use Circle cursor", 1}}) {
        if (engine::Button* button = AddButton(label, list)) {
            // The index is copied into the handler because the loop variable is gone by the click.
            // The cursor is looked up at that time too, so one that appears after the page was
            // built still works.
            button->onClick.AddListener([index = index] {
                if (!QNCommon::QNCursor::IsValid()) return;
                if (auto* swap =
                        QNCommon::QNCursor::Instance()->gameObject()->GetComponent<QNCommon::SwapCursor>())
                    swap->Swap(index);
            });
        }
    }
    // The toggle's state is read once, at build time. Switching it off selects the default
    // behaviour, not whichever experiment was active before.
    const bool catchUp = SettingsService::CurrentExperiment() == Experiment::_1To1MovementCatchUp;
    if (engine::Toggle* toggle = AddToggle(catchUp, "Use Fast Catch up Rotators", list)) {
        toggle->onValueChanged.AddListener([](bool on) {
            if (!SettingsService::IsValid()) return;
            SettingsService::Instance()->SetExperiment(on ? Experiment::_1To1MovementCatchUp
                                                          : Experiment::_defaultBehaviour);
        });
    }

    // Pairs a label with a static getter and setter, so plain on/off settings can share one loop.
    // The getter supplies the starting state, the setter becomes the listener.
    struct Switch {
        const char* label;
        bool (*get)();
        void (*set)(bool);
    };
    // The listener copies the setter pointer instead of referring to the entry, because the
    // initializer list lives only until the call ends.
    auto addSwitches = [&](std::initializer_list<Switch> switches) {
        for (const Switch& entry : switches)
            if (engine::Toggle* toggle = AddToggle(entry.get(), entry.label, list))
                toggle->onValueChanged.AddListener([set = entry.set](bool on) { set(on); });
    };
    AddText("Nav Service", list);
    addSwitches(
        {{"Show Screen Zones", &DebugSettings::NavShowScreenZones, &DebugSettings::SetNavShowScreenZones},
         {"Show Used Zones", &DebugSettings::NavShowUsedZones, &DebugSettings::SetNavShowUsedZones},
         {"Show Neighbour Zones", &DebugSettings::NavShowNeighbourMap,
          &DebugSettings::SetNavShowNeighbourMap},
         {"Show Info Under Mouse", &DebugSettings::NavShowMouseDebug, &DebugSettings::SetNavShowMouseDebug}});
    AddText("Touch Service", list);
    addSwitches({{"Show Raw Touches", &DebugSettings::ShowRawTouches, &DebugSettings::SetShowRawTouches}});

    AddText("Performance", list);
    // Kept in a member although it sits on this page, because Update writes the memory figure into
    // it.
    _systemMemUsage = engine::Ref<engine::Text>(AddText("", list));
    // The meter is searched for once, here; if none exists at this moment, the toggle is still
    // made but does nothing.
    const engine::Ref<FPSIndicator> fps(engine::FindObjectOfType<FPSIndicator>());
    if (engine::Toggle* toggle = AddToggle(false, "Toggle FPS", list)) {
        // Flips the meter whatever the toggle shows.
        toggle->onValueChanged.AddListener([fps](bool) {
            if (FPSIndicator* meter = fps.Get()) meter->ToggleVisibility();
        });
    }
    AddText("Performance Data", list);
    // Recording may already be running when the page is built, so the button offered has to match
    // the current state.
    if (ScriptTimer::recording)
        AddEndRecordingButton();
    else
        AddStartRecordingButton();
    // Starts unchecked whatever the stored switch holds; the outline follows the switch while open.
    if (engine::Toggle* toggle = AddToggle(false, "Show UI Safe Areas", list))
        toggle->onValueChanged.AddListener([](bool on) { DebugSettings::SetShowUISafeAreas(on); });
}

// Fills the page with sliders and toggles whose starting values come from the live configs. Each
// listener captures a reference to its config and checks it on every change, so a config that is
// destroyed later is simply no longer written.
void DevUIController::InitialiseConfigPanel() {
    engine::RectTransform* parent = configPanelContent.Get();
    // Each slider writes straight into its field, which the drivers and tap input read live.
    auto addSlider = [this](float initValue, float min, float max, const char* name, auto write) {
        // The writer is attached after AddSlider has set the starting value, so building the page
        // does not write anything back to the config.
        if (engine::Slider* slider = AddSlider(initValue, min, max, name))
            slider->onValueChanged.AddListener(write);
    };
    // A null service leaves both config references empty, and the two sections below then show
    // only their headings. Their error messages are for a service that exists but has no config
    // assigned.
    SettingsService* settings = SettingsService::Instance().Get();
    engine::Ref<RotateInputConfig> rotate =
        settings != nullptr ? settings->rotateInputConfig : engine::Ref<RotateInputConfig>();
    engine::Ref<DragInputConfig> drag =
        settings != nullptr ? settings->dragInputConfig : engine::Ref<DragInputConfig>();

    AddText("Rotator Settings", parent);
    if (RotateInputConfig* config = rotate.Get()) {
        addSlider(config->releaseDist, 0.0f, 10.0f, "Release Distance", [rotate](float v) {
            if (RotateInputConfig* live = rotate.Get()) live->releaseDist = v;
        });
        addSlider(config->maxAngularSpeed, 200.0f, 1500.0f, "Max Angular Speed", [rotate](float v) {
            if (RotateInputConfig* live = rotate.Get()) live->maxAngularSpeed = v;
        });
        addSlider(config->pushAngle, 0.0f, 45.0f, "Push Angle", [rotate](float v) {
            if (RotateInputConfig* live = rotate.Get()) live->pushAngle = v;
        });
        if (engine::Toggle* toggle = AddToggle(config->releaseOverDist, "Release Over Dist", parent))
            toggle->onValueChanged.AddListener([rotate](bool on) {
                if (RotateInputConfig* live = rotate.Get()) live->releaseOverDist = on;
            });
    } else if (settings != nullptr) {
        D::Error(kCategory, "the settings service has no rotate input config; its rows are left out", this);
    }

    AddText("Dragger Settings", parent);
    if (DragInputConfig* config = drag.Get()) {
        addSlider(config->maxSpeed, 10.0f, 50.0f, "Drag Max Speed", [drag](float v) {
            if (DragInputConfig* live = drag.Get()) live->maxSpeed = v;
        });
        addSlider(config->offAxisReleaseDist, 1.0f, 5.0f, "Off Axis Release", [drag](float v) {
            if (DragInputConfig* live = drag.Get()) live->offAxisReleaseDist = v;
        });
        addSlider(config->onAxisReleaseDist, 1.0f, 5.0f, "On Axis Release", [drag](float v) {
            if (DragInputConfig* live = drag.Get()) live->onAxisReleaseDist = v;
        });
        if (engine::Toggle* toggle = AddToggle(config->releaseOverDistance, "Release Over Dist", parent))
            toggle->onValueChanged.AddListener([drag](bool on) {
                if (DragInputConfig* live = drag.Get()) live->releaseOverDistance = on;
            });
    } else if (settings != nullptr) {
        D::Error(kCategory, "the settings service has no drag input config; its rows are left out", this);
    }

    AddText("Tap Settings", parent);
    // This value lives on the NavInput component itself rather than in a settings config, so it
    // depends on the scene having one.
    const engine::Ref<NavInput> navInput(NavInput::Instance());
    if (NavInput* input = navInput.Get()) {
        addSlider(input->faceTapRadius, 0.2f, 3.0f, "Closest Face Radius", [navInput](float v) {
            if (NavInput* live = navInput.Get()) live->faceTapRadius = v;
        });
    } else {
        D::Error(kCategory, "no NavInput in the scene; the tap radius row is left out", this);
    }

    // Optional section: the heading is added only if a totem is found, and nothing is logged
    // otherwise. With several totems in the scene, the slider drives only the one the search
    // returned.
    const engine::Ref<TotemCharacter> totem(engine::FindObjectOfType<TotemCharacter>());
    if (TotemCharacter* first = totem.Get()) {
        AddText("Totem Settings", parent);
        addSlider(first->speed, 1.0f, 20.0f, "Totem Speed", [totem](float v) {
            if (TotemCharacter* live = totem.Get()) live->speed = v;
        });
    }
}

// ---- Rows ----

engine::GameObject* DevUIController::AddRow(const engine::Ref<engine::GameObject>& prefab, RowKind kind,
                                            engine::RectTransform* parent) {
    // Indexed by the RowKind value, so these names must stay in the enum's order and gain an entry
    // whenever a kind is added.
    static constexpr const char* kKindNames[] = {"text", "button", "toggle", "slider", "stack trace"};
    const char* kindName = kKindNames[static_cast<int>(kind)];
    // A scene without a template (or a container) is reported once per kind, not once per row.
    const auto once = [&](std::uint8_t& reported) {
        // Each kind owns one bit. For a kind with value 3 the bit is 8: the first report sets it
        // and returns true, later ones find it set and stay quiet. Values must stay below 8 to fit
        // the byte.
        const std::uint8_t bit = static_cast<std::uint8_t>(1u << static_cast<int>(kind));
        const bool first = (reported & bit) == 0;
        reported |= bit;
        return first;
    };
    // The template is checked before the container, so if both are missing only the template is
    // reported. The two cases keep separate masks, and one does not silence the other.
    if (!prefab) {
        if (once(_missingTemplates))
            D::Error(kCategory, "no template for a", kindName, "row; those rows are left out", this);
        return nullptr;
    }
    if (parent == nullptr) {
        if (once(_missingContainers))
            D::Error(kCategory, "no container for a", kindName, "row; such rows are left out", this);
        return nullptr;
    }
    engine::GameObject* row = engine::Instantiate(prefab.Get(), parent->gameObject()->transform());
    if (row != nullptr) row->SetActive(true);  // templates wait inactive in the scene
    return row;
}

// Returns null when the row or its text is missing; the stored reference is then empty and SetText
// skips it.
engine::Text* DevUIController::AddText(const std::string& name, engine::RectTransform* parent) {
    engine::GameObject* row = AddRow(TextDisplayPrefab, RowKind::Text, parent);
    engine::Text* text = row != nullptr ? row->GetComponentInChildren<engine::Text>(true) : nullptr;
    if (text != nullptr) text->text = name;
    return text;
}

// A row without a label still returns its button, so a missing text costs only the caption.
engine::Button* DevUIController::AddButton(const std::string& name, engine::RectTransform* parent) {
    engine::GameObject* row = AddRow(ButtonPrefab, RowKind::Button, parent);
    if (row == nullptr) return nullptr;
    if (auto* text = row->GetComponentInChildren<engine::Text>(true)) text->text = name;
    return row->GetComponentInChildren<engine::Button>(true);
}

// The starting state is set before the caller attaches its listener, so creating the toggle does
// not trigger the caller's action.
engine::Toggle* DevUIController::AddToggle(bool initValue, const std::string& name,
                                           engine::RectTransform* parent) {
    engine::GameObject* row = AddRow(ToggleValuePrefab, RowKind::Toggle, parent);
    if (row == nullptr) return nullptr;
    engine::Toggle* toggle = row->GetComponentInChildren<engine::Toggle>(true);
    if (toggle != nullptr) toggle->SetIsOn(initValue);
    if (auto* label = row->GetComponentInChildren<engine::Text>(true)) label->text = name;
    return toggle;
}

// Unlike the other helpers it takes no parent: sliders always go to the config page.
engine::Slider* DevUIController::AddSlider(float initValue, float min, float max, const std::string& name) {
    engine::GameObject* row = AddRow(SliderPrefab, RowKind::Slider, configPanelContent.Get());
    if (row == nullptr) return nullptr;
    auto* config = row->GetComponentInChildren<TavikCommon::FloatValueConfig>(true);
    engine::Slider* slider = config != nullptr ? config->slider.Get() : nullptr;
    if (slider == nullptr) {
        D::Error(kCategory, "the slider template has no FloatValueConfig with a slider", this);
        return nullptr;
    }
    // The range is set before the value, so a start of 800 on a 200 to 1500 slider is not held to
    // the template's own range.
    slider->SetMaxValue(max);
    slider->SetMinValue(min);
    slider->SetValue(initValue);
    const engine::Ref<engine::Text> valueDisplay = config->valueDisplay;
    // Keeps the number beside the slider current at one decimal, so 12.34 reads 12.3. The caller's
    // listener is added later and does the actual write.
    slider->onValueChanged.AddListener(
        [valueDisplay](float value) { SetText(valueDisplay, Fixed(value, 1)); });
    // Written by hand once, because the listener above was not attached yet when the starting
    // value was set.
    SetText(valueDisplay, Fixed(initValue, 1));
    SetText(config->nameDisplay, name);
    return slider;
}

// Long traces are cut to MAX_LOG_MESSAGE_LENGTH before display; see ShortenString for the marker
// that is added.
engine::Text* DevUIController::AddStackTraceText(const std::string& name, engine::RectTransform* parent) {
    engine::GameObject* row = AddRow(StackTraceTextPrefab, RowKind::StackTrace, parent);
    engine::Text* text = row != nullptr ? row->GetComponentInChildren<engine::Text>(true) : nullptr;
    if (text != nullptr) text->text = ShortenString(name, MAX_LOG_MESSAGE_LENGTH);
    return text;
}

// Swaps the stop button for a start button, so the list offers one of the two. On the first build
// there is no stop button and the row is just added.
void DevUIController::AddStartRecordingButton() {
    // This can run inside the stop button's own click handler, so the plain Destroy is used rather
    // than DestroyImmediate, which would remove the button while its listener is still executing.
    if (engine::Button* stop = _stopRecordButton.Get()) engine::Object::Destroy(stop->gameObject());
    _stopRecordButton = {};
    _startRecordButton = engine::Ref<engine::Button>(AddButton("Start Recording", devPanelListContent.Get()));
    if (engine::Button* start = _startRecordButton.Get()) {
        start->onClick.AddListener([this] {
            ScriptTimer::recording = true;
            AddEndRecordingButton();
        });
    }
}

// Mirror of AddStartRecordingButton: the two create each other from their click handlers and so
// alternate for as long as the panel exists.
void DevUIController::AddEndRecordingButton() {
    if (engine::Button* start = _startRecordButton.Get()) engine::Object::Destroy(start->gameObject());
    _startRecordButton = {};
    _stopRecordButton =
        engine::Ref<engine::Button>(AddButton("End Recording And Upload", devPanelListContent.Get()));
    if (engine::Button* stop = _stopRecordButton.Get()) {
        stop->onClick.AddListener([this] {
            // The CSV text is built before Reset clears the timers; in the opposite order the
            // upload would have no data from this recording.
            StartCoroutine(ScriptTimerUploader::UploadData(ScriptTimer::AllTimersToCSV()));
            ScriptTimer::Reset();
            ScriptTimer::recording = false;
            AddStartRecordingButton();
        });
    }
}

// ---- Cheats ----

bool DevUIController::CheatsAllowed(std::string_view cheat) const {
    // The cheats that alter progress call this first and return on false, so outside a development
    // build they log an error and change nothing. LoadFrontEnd has no such check of its own.
    if (engine::Application::IsDevelopmentBuild()) return true;
    D::Error(kCategory, std::string(cheat), "acts only in a development build; nothing done", this);
    return false;
}

// Last step of several cheats. The scene comes from the level map, so without a flow service or a
// map it logs and leaves the current scene running.
void DevUIController::LoadFrontEnd() {
    GameFlowService* flow = GameFlowService::Instance().Get();
    LevelMap* map = flow != nullptr ? flow->levelMap.Get() : nullptr;
    if (map == nullptr) {
        D::Error(kCategory, "no game flow service with a level map; the front end is not loaded");
        return;
    }
    SceneLoader::LoadSingleScene(map->frontEnd, true);
}

void DevUIController::OnUnlockAllLevels() {
    if (!CheatsAllowed("OnUnlockAllLevels")) return;
    GameFlowService* flow = GameFlowService::Instance().Get();
    LevelMap* map = flow != nullptr ? flow->levelMap.Get() : nullptr;
    PlayerProgressService* progress = PlayerProgressService::Instance().Get();
    // Both dependencies are checked before anything is changed, so progress is not altered when
    // the front end could not be loaded afterwards.
    if (map == nullptr || progress == nullptr) {
        D::Error(kCategory,
                 "OnUnlockAllLevels needs the game flow service's level map and the progress service", this);
        return;
    }
    progress->UnlockAllLevels();
    progress->CompleteAllLevels();
    // Calling back() on an empty vector is undefined, hence the check. If the list is empty or its
    // last entry is gone, the two name fields are not set here.
    if (!map->sceneLists.empty()) {
        if (const SceneList* last = map->sceneLists.back().Get()) {
            progress->lastUnlockedLevel = last->name;
            progress->lastCompletedLevel = last->name;
        }
    }
    LoadFrontEnd();
}

// Finds the level through the active scene's path, so any scene belonging to a level's list can be
// used to complete it.
void DevUIController::OnCompleteCurrentLevel() {
    if (!CheatsAllowed("OnCompleteCurrentLevel")) return;
    GameFlowService* flow = GameFlowService::Instance().Get();
    LevelMap* map = flow != nullptr ? flow->levelMap.Get() : nullptr;
    PlayerProgressService* progress = PlayerProgressService::Instance().Get();
    const engine::Scene* scene = engine::SceneManager::GetActiveScene();
    if (map == nullptr || progress == nullptr || scene == nullptr) {
        D::Error(
            kCategory,
            "OnCompleteCurrentLevel needs the game flow service's level map, the progress service and an "
            "active scene",
            this);
        return;
    }
    progress->CompleteLevel(map->GetSceneListForPath(scene->path));
    LoadFrontEnd();
}

// Without a progress service it returns quietly and stays in the current scene.
void DevUIController::OnResetProgress() {
    if (!CheatsAllowed("OnResetProgress")) return;
    PlayerProgressService* progress = PlayerProgressService::Instance().Get();
    if (progress == nullptr) return;
    progress->ResetProgress(false);
    LoadFrontEnd();
}

// Needs no service for the deletion itself, so the data is removed even if LoadFrontEnd then finds
// no level map.
void DevUIController::OnCleanAllPersistentData() {
    if (!CheatsAllowed("OnCleanAllPersistentData")) return;
    GameLogic::SaveService::DeleteAllPersistentData();
    LoadFrontEnd();
}

// Works only where a level select controller exists. The panel closes instead of loading the front
// end, which keeps the current scene and leaves the level select in view.
void DevUIController::OnCompleteNextLevelOnLevelSelect() {
    if (!CheatsAllowed("OnCompleteNextLevelOnLevelSelect")) return;
    auto* levelSelect = engine::FindObjectOfType<LevelSelectMandalaController>();
    if (levelSelect == nullptr) return;
    levelSelect->CompleteCurrentLevel();
    Close();
}

void DevUIController::ReloadFromCheckpoint(const std::string& /*checkpointName*/) {
    if (!CheatsAllowed("ReloadFromCheckpoint")) return;
    const engine::Scene* scene = engine::SceneManager::GetActiveScene();
    if (scene == nullptr) return;
    // Loads the active scene again by name, directly through SceneManager and not by way of the
    // loading scene.
    engine::SceneManager::LoadScene(scene->name);
}

// Names come in the sequencer's node order. Empty references and nodes of other types fail the
// cast and are skipped; without a sequencer the list is empty.
std::vector<std::string> DevUIController::GetAllCheckpointsFromScene() const {
    std::vector<std::string> names;
    const auto* sequencer = engine::FindObjectOfType<GameLogic::CheckpointSequencer>();
    if (sequencer == nullptr) return names;
    for (const engine::Ref<GameLogic::Node>& node : sequencer->nodes)
        if (const auto* checkpoint = dynamic_cast<const GameLogic::CheckpointNode*>(node.Get()))
            names.push_back(checkpoint->name);
    return names;
}

// Finds the camera target that coincides with the camera's movement target and returns its
// hierarchy path. The first match in the target list wins; a missing controller or transform, or
// no match, gives "[null]".
std::string DevUIController::GetCurrentCameraTargetPath() {
    CameraController* controller = CameraController::Instance().Get();
    engine::Transform* space = controller != nullptr ? controller->cameraOrientationSpace.Get() : nullptr;
    engine::Transform* mover = controller != nullptr ? controller->cameraMovementTarget.Get() : nullptr;
    if (space == nullptr || mover == nullptr) return "[null]";
    const engine::Vector3 at = mover->localPosition();
    for (const engine::Ref<CameraTarget>& entry : CameraTarget::allCameraTargets()) {
        CameraTarget* target = entry.Get();
        if (target == nullptr) continue;
        // Target positions are in world space while the mover's is local, so each target is
        // brought into the orientation space before comparing.
        const engine::Vector3 local = space->InverseTransformPoint(target->transform()->position());
        // A squared distance of 0.0009 (0.03 units) counts as a match; 0.0016 (0.04 units) does
        // not.
        if (MathUtil::DistanceSquaredCameraFlattened(local, at) >= kCameraTargetMatchDistanceSq) continue;
        std::string path = target->gameObject()->name;
        // Walks up to the root and puts each parent in front, so C under B under A becomes
        // "A/B/C".
        for (engine::Transform* up = target->transform()->parent(); up != nullptr; up = up->parent())
            path = up->gameObject()->name + "/" + path;
        return path;
    }
    return "[null]";
}

// ---- Helpers ----

void DevUIController::ShowUISafeAreas(bool show) {
    // Called every frame while the panel is open, so the outline is switched only when its state
    // differs.
    engine::GameObject* outline = safeArea.Get();
    if (outline != nullptr && outline->activeSelf() != show) outline->SetActive(show);
}

// Text within the limit is returned unchanged. With a limit of 4, "abcdef" becomes "abcd ...", so
// a cut result is four characters longer than the limit. A negative limit counts as 0.
std::string DevUIController::ShortenString(const std::string& initialString, int maxLength) {
    const std::size_t limit = static_cast<std::size_t>(std::max(maxLength, 0));
    if (initialString.size() <= limit) return initialString;
    return initialString.substr(0, limit) + " ...";
}

// Channels are given as 0 to 255 values divided down to the 0 to 1 range. Errors and exceptions
// share a dark red, warnings are orange, and every other type falls to opaque black.
engine::Color DevUIController::LogColor(LogType logType) {
    switch (logType) {
        case LogType::Error:
        case LogType::Exception:
            return {148.0f / 255.0f, 27.0f / 255.0f, 12.0f / 255.0f, 1.0f};
        case LogType::Warning:
            return {206.0f / 255.0f, 129.0f / 255.0f, 71.0f / 255.0f, 1.0f};
        default:
            return {0.0f, 0.0f, 0.0f, 1.0f};
    }
}
