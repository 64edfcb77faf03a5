#pragma once
// PauseMenuController: the in-level menu: the menu button, the pause panel, the return-to-level-select
// dialogue, the landscape-only settings button, the colour theme of its buttons, texts and photo-mode
// guides, and the fade that leaves the level. Its show and hide operations animate nothing: each plays
// one bookmark whose authored logic moves and fades the panels. Opening it neither stops game time nor
// locks input.

#include <memory>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/math/color.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class RoutineHandle;
class Text;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace GameLogic {
class Bookmark;
}  // namespace GameLogic

class SettingsCanvasLogic;

class PauseMenuController : public engine::Behaviour {
  public:
    static constexpr const char* PAUSE_MENU_ENTER_EVENT = "ui_pause_menu_enter";
    static constexpr const char* PAUSE_MENU_BACK_EVENT = "ui_pause_menu_back";
    static constexpr const char* PAUSE_MENU_EXIT_EVENT = "ui_pause_menu_exit";
    static constexpr const char* PAUSE_MENU_EXIT_CANCEL_EVENT = "ui_pause_menu_exit_cancel";
    static constexpr const char* PAUSE_MENU_EXIT_CONFIRM_EVENT = "ui_pause_menu_exit_confirm";

    engine::Ref<GameLogic::Bookmark> showInGameMenuBookmark;
    engine::Ref<GameLogic::Bookmark> hideInGameMenuBookmark;
    engine::Ref<GameLogic::Bookmark> showPauseMenuBookmark;
    engine::Ref<GameLogic::Bookmark> hidePauseMenuBookmark;
    engine::Ref<GameLogic::Bookmark> showReturnToLevelSelectBookmark;
    engine::Ref<GameLogic::Bookmark> hideReturnToLevelSelectBookmark;
    engine::Ref<GameLogic::Bookmark> hideEntirePauseMenuBookmark;
    engine::Ref<GameLogic::Bookmark> showEntirePauseMenuBookmark;
    engine::Ref<engine::Transform> pausePanel;
    engine::Ref<engine::Transform> quitGamePanel;
    /// Seconds of scaled time from the exit press to full black.
    float fadeTime = 0.6f;
    std::vector<engine::Ref<engine::Image>> coloredButtons;
    /// Recoloured keeping each guide's own alpha.
    std::vector<engine::Ref<engine::Image>> cameraGuides;
    engine::Ref<engine::Image> menuButtonImage;
    engine::Ref<engine::Button> menuButton;
    std::vector<engine::Ref<engine::Text>> textToChangeColor;
    engine::Ref<engine::CanvasGroup> quitDialogCanvasGroup;
    engine::Ref<engine::CanvasGroup> mainCanvasGroup;
    /// Shown only in landscape.
    engine::Ref<engine::Transform> settingsButton;
    /// Kept for the scene; no code reads it.
    engine::Ref<SettingsCanvasLogic> settingsLogic;

    /// The last pause menu set up and not destroyed, or null.
    static PauseMenuController* Instance() { return _instance.Get(); }

    void ShowInGameUI();
    void HideInGameUI();
    void ShowPauseMenu();
    void HidePauseMenu();
    void ShowQuitDialogue();
    void CancelQuitDialogue();
    void ShowPauseMenuOnDefaultMenu();
    /// Leaves photo mode's camera mode first when it is on.
    void HideEntirePauseMenu();

    void ShowPauseMenuAudio();
    void HidePauseMenuAudio();
    void ShowQuitDialogueAudio();
    void CancelQuitDialogueAudio();
    void ConfirmQuitDialogueAudio();

    void SetButtonColors(engine::Color color);
    void SetMenuTextColor(engine::Color color);
    void SetCameraGuidesColor(engine::Color color);
    /// Blends the button colours from the first button's colour to `color` over `time` seconds; at once
    /// during a replay. Without coloured buttons it sets nothing and ends.
    engine::Routine LerpButtonsToColor(engine::Color color, float time);
    /// Starts the exit fade unless one runs.
    void ExitLevel();

    bool isFading() const { return _isFading; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void RegisterType(engine::TypeBuilder<PauseMenuController>& builder);

  private:
    static void Play(const engine::Ref<GameLogic::Bookmark>& bookmark);
    engine::Routine ExitFade();

    bool _isFading = false;
    float _time = 0.0f;

    static inline engine::Ref<PauseMenuController> _instance;
};
