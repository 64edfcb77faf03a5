#pragma once
// LevelSelectMandalaController: the mandala level select, one wheel of level buttons. Its start step
// rebuilds the screen from the stored progress by replaying the scene's bookmarks under the replay flag
// (unsplit state, every button's init, the unlocks and completions already seen), lays the wheel out up
// to the furthest unlocked level and centres the level to come back to; then the intro runs, followed in
// real time by the completion of the level just finished, the scroll to the next level and its unlock.
// A tap on a centred button starts its level or opens the resume menu. It owns the wheel as a plain
// record and runs the wheel's start and late steps from its own.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/reflect/enum_names.h"
#include "game/front-end/level-select/level_select_wheel_controller.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine
namespace GameLogic {
class Bookmark;
}  // namespace GameLogic
class LevelSelectMandalaButton;
class LevelSelectWheelFace;
class SceneList;

class LevelSelectMandalaController : public engine::Behaviour {
  public:
    /// Resume-menu switch: Default opens it only for a level with saved progress.
    enum class DebugBehaviour { Default = 0, Force = 1, Disable = 2 };

    LevelSelectWheelController wheelController;
    /// Run on every start.
    engine::Ref<GameLogic::Bookmark> introSequence;
    /// Kept for the scene; nothing reads it.
    engine::Ref<GameLogic::Bookmark> endingSequence;
    /// Played first at every start.
    engine::Ref<GameLogic::Bookmark> setUnsplitSequence;
    /// Played in place of the unlock of the button after beforeSplitButton.
    engine::Ref<GameLogic::Bookmark> splitSequence;
    /// Played in place of the unlock of reunionButton.
    engine::Ref<GameLogic::Bookmark> reunionSequence;
    engine::Ref<LevelSelectMandalaButton> beforeSplitButton;
    engine::Ref<LevelSelectMandalaButton> afterSplitButton;
    engine::Ref<LevelSelectMandalaButton> reunionButton;
    engine::Ref<GameLogic::Bookmark> showResumeMenu;
    DebugBehaviour shouldResumeLevels = DebugBehaviour::Default;
    /// Kept for the scene; nothing reads them.
    bool forceProgress = false;
    engine::Ref<SceneList> forceCurrentLevel;
    engine::Ref<SceneList> forceProgressToLevel;
    int customLayoutButton = 0;

    /// Every button under the controller's object, in hierarchy order; found at the start step.
    std::vector<engine::Ref<LevelSelectMandalaButton>> buttons;
    /// The button up to which the wheel is laid out.
    engine::Ref<LevelSelectMandalaButton> lastLayoutButton;

    LevelSelectMandalaButton* selectedButton() const { return _selectedButton.Get(); }
    void set_selectedButton(LevelSelectMandalaButton* button) { _selectedButton = button; }

    void Start() override;
    void LateUpdate() override { wheelController.LateUpdate(); }

    /// Posts levelFlow (Resume) and resumes the selected level; a level without saved progress starts
    /// afresh with a StartOver event instead.
    void ResumeSelectedLevel();
    /// Posts levelFlow (StartOver) and starts the selected level from its beginning.
    void RestartSelectedLevel();
    void LoadLevel(LevelSelectMandalaButton* button);
    /// Under the replay flag at once, else eased over scrollTime seconds; with no next button the world
    /// and UI input come back.
    void ScrollToAndUnlockNextLevel(LevelSelectMandalaButton* button, float scrollTime);
    /// The developer cheat: completes the first unlocked level not yet complete and reloads the screen.
    void CompleteCurrentLevel();
    void LayOutRotatorBeforeSplit() { wheelController.LayOutRotatorBeforeSplit(); }
    void LayOutRotatorAfterSplit() { wheelController.LayOutRotatorAfterSplit(); }
    void LayOutRotatorInALine() { wheelController.LayOutRotatorInALine(); }
    void LayoutAfterSplit();
    void UpdateMaxRotation();
    void LayoutToButton(LevelSelectMandalaButton* button);
    LevelSelectMandalaButton* GetButtonForFace(LevelSelectWheelFace* face);
    /// 1-based among the level map's main levels; -1 for any other level.
    int GetLevelNumber(const LevelSelectMandalaButton* button) const;
    void HidePlenvoProfileButton();
    /// Asks for the store's review prompt once the third main level is complete.
    void ShowAppReview();

    engine::Routine DoIntro(engine::Ref<LevelSelectMandalaButton> buttonToComplete);
    engine::Routine RunScrollToAndUnlockNextLevel(engine::Ref<LevelSelectMandalaButton> button,
                                                  float scrollTime);
    engine::Routine ScrollToButton(LevelSelectMandalaButton* button, float scrollTime);

    /// Whether a level start was already asked for: the scene is on its way out.
    bool levelRequested() const { return _levelRequested; }
    /// Whether the start step's intro has run out: the completion it held back has been played and the
    /// review prompt asked for where it is due.
    bool introDone() const { return _introDone; }

    static void RegisterType(engine::TypeBuilder<LevelSelectMandalaController>& builder);

  private:
    void FindButtons();
    void PlayUnlockSequenceForNextButton(LevelSelectMandalaButton* button);
    /// False (with an error line) once a level start was already asked for.
    bool ClaimLevelRequest(const char* operation);

    engine::Ref<LevelSelectMandalaButton> _selectedButton;
    bool _buttonsFound = false;
    bool _levelRequested = false;
    bool _introDone = false;
};

template <>
struct engine::EnumNames<LevelSelectMandalaController::DebugBehaviour> {
    static constexpr engine::EnumName values[] = {{"Default", 0}, {"Force", 1}, {"Disable", 2}};
};
