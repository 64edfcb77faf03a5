#pragma once
// DevUIController: the developer overlay of development scenes. A panel of five pages (statistics,
// developer switches, tuning, cheats, logs) that shows build, scene, camera, checkpoint, memory and
// play-time lines, flips the debug switches, tunes the touch drivers and tap input live, records script
// timers, and unlocks, completes or resets progress. Its rows are made from the scene's templates into
// the scene's containers once, at the start step, so the first open finds them; closed, a frame costs
// one flag test. The cheats act only in a development build (otherwise one error line): they delete
// saved data without asking.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/reflect/enum_names.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

class FPSIndicator;

class DevUIController : public engine::Behaviour {
  public:
    /// The console's log kinds, as stored numbers.
    enum class LogType : std::int32_t { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

    static constexpr int MAX_NUM_LOGS = 200;
    static constexpr int MAX_LOG_TITLE_LENGTH = 100;
    static constexpr int MAX_LOG_MESSAGE_LENGTH = 500;

    // Templates of one row each: a toggle with a text label in its children; a text; a button with a
    // text; a slider row carrying a FloatValueConfig; a stack-trace text.
    engine::Ref<engine::GameObject> ToggleValuePrefab;
    engine::Ref<engine::GameObject> TextDisplayPrefab;
    engine::Ref<engine::GameObject> SliderPrefab;
    engine::Ref<engine::GameObject> ButtonPrefab;
    engine::Ref<engine::GameObject> StackTraceTextPrefab;
    engine::Ref<engine::GameObject> MenuOpenButton;
    engine::Ref<engine::RectTransform> statsPanelContent;
    engine::Ref<engine::RectTransform> configPanelContent;
    engine::Ref<engine::RectTransform> devPanelContent;
    engine::Ref<engine::RectTransform> devPanelListContent;
    engine::Ref<engine::RectTransform> logsPanelContent;
    engine::Ref<engine::RectTransform> cheatPanelContent;
    engine::Ref<engine::RectTransform> cheatPanelListContent;
    engine::Ref<engine::RectTransform> logItemListContent;
    engine::Ref<engine::RectTransform> logItemDetailStackContent;
    engine::Ref<engine::Text> logItemDetailTypeText;
    engine::Ref<engine::Text> logItemDetailMessageText;
    engine::Ref<engine::RectTransform> devPanel;
    engine::Ref<engine::RectTransform> openButton;
    engine::Ref<engine::GameObject> safeArea;

    void Start() override;
    void Update() override;

    void Open();
    void Close();
    /// Hides the statistics, tuning, cheat, developer and log contents, then shows the given one.
    void SetActivePanel(engine::RectTransform* transform);

    // Cheats, bound to controls or called by name.
    void OnUnlockAllLevels();
    void OnCompleteCurrentLevel();
    void OnResetProgress();
    void OnCleanAllPersistentData();
    /// On the mandala level select: completes its first open level, reloads the front end and closes
    /// the overlay; elsewhere nothing, and the overlay stays open.
    void OnCompleteNextLevelOnLevelSelect();
    /// Loads the active scene again by its name, directly; the checkpoint named is not used.
    void ReloadFromCheckpoint(const std::string& checkpointName);
    /// The names of the checkpoint nodes of the scene's checkpoint sequencer, in node order.
    std::vector<std::string> GetAllCheckpointsFromScene() const;
    /// The camera target the rig's movement target sits on, as "Root/Parent/Target"; "[null]" for none.
    static std::string GetCurrentCameraTargetPath();

    void ShowUISafeAreas(bool show);
    static std::string ShortenString(const std::string& initialString, int maxLength);
    static engine::Color LogColor(LogType logType);
    /// The log page is not filled in this game.
    void UpdateLogsPanel() {}
    void SelectLog(int /*logIndex*/) {}

    bool isOpen() const { return _open; }
    engine::Button* startRecordButton() const { return _startRecordButton.Get(); }
    engine::Button* stopRecordButton() const { return _stopRecordButton.Get(); }

  private:
    void InitialiseStatsPanel();
    void InitialiseDevPanel();
    void InitialiseConfigPanel();
    void InitialiseCheatPanel() {}

    enum class RowKind { Text, Button, Toggle, Slider, StackTrace };
    engine::GameObject* AddRow(const engine::Ref<engine::GameObject>& prefab, RowKind kind,
                               engine::RectTransform* parent);
    engine::Text* AddText(const std::string& name, engine::RectTransform* parent);
    engine::Button* AddButton(const std::string& name, engine::RectTransform* parent);
    engine::Toggle* AddToggle(bool initValue, const std::string& name, engine::RectTransform* parent);
    engine::Slider* AddSlider(float initValue, float min, float max, const std::string& name);
    engine::Text* AddStackTraceText(const std::string& name, engine::RectTransform* parent);
    void AddStartRecordingButton();
    void AddEndRecordingButton();

    /// False, with one error line, outside a development build.
    bool CheatsAllowed(std::string_view cheat) const;
    /// The front end, through the loading scene.
    static void LoadFrontEnd();

    engine::Ref<engine::Text> _version;
    engine::Ref<engine::Text> _buildTime;
    engine::Ref<engine::Text> _language;
    engine::Ref<engine::Text> _currentScene;
    engine::Ref<engine::Text> _currentCameraPath;
    engine::Ref<engine::Text> _currentCheckpoint;
    engine::Ref<engine::Text> _currentChunkTimeText;
    engine::Ref<engine::Text> _currentLevelTimeText;
    engine::Ref<engine::Text> _totalGameTimeText;
    engine::Ref<engine::Text> _systemMemUsage;
    std::vector<engine::Ref<engine::Button>> _logItems;
    engine::Ref<engine::Text> _logDetailType;
    engine::Ref<engine::Text> _logDetailMessage;
    engine::Ref<engine::Text> _logDetailStack;
    engine::Ref<engine::Button> _startRecordButton;
    engine::Ref<engine::Button> _stopRecordButton;
    bool _open = false;
    std::vector<engine::Ref<engine::Text>> _logItemDetailStackText;
    bool _built = false;
    std::uint8_t _missingTemplates = 0;
    std::uint8_t _missingContainers = 0;
};

template <>
struct engine::EnumNames<DevUIController::LogType> {
    static constexpr engine::EnumName values[] = {
        {"Error", 0}, {"Assert", 1}, {"Warning", 2}, {"Log", 3}, {"Exception", 4}};
};
