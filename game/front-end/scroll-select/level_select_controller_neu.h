#pragma once
// LevelSelectControllerNeu: the scrolling level select, a vertical scroll view of level buttons. At its
// start it rebuilds every button's state from the progress under the replay flag, brings the unlock
// cutscenes of the levels already played to their end, then takes one of three roads: back to the level
// in progress, back to the last completed level, or on to a newly unlocked level (its cutscene, or a
// scroll to it and its new-level visuals). It fades the screen in from black, fades it to black into a
// level, and shows a resume panel for a level with saved progress. Two icon cameras render the
// dioramas of at most two buttons.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/math/animation_curve.h"
#include "engine/math/color.h"

namespace engine {
class Camera;
class CanvasGroup;
class CanvasScaler;
class RectTransform;
class ScrollRect;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace GameLogic {
class Bookmark;
}  // namespace GameLogic

class MenuButtonNeu;
class SceneList;

class LevelSelectControllerNeu : public engine::Behaviour {
  public:
    /// Where the icon camera stands from its diorama, in world units.
    static constexpr float kIconCameraOffset = 100.0f;

    struct Audio {
        /// Kept for the scene; the buttons post their own field of that name.
        std::string AudioButtonSelect = "ui_frontend_level_select";
        /// Posted on the controller's object when a level is entered.
        std::string AudioButtonStart = "ui_frontend_level_start";
        /// Posted on the controller's object when the screen goes.
        std::string AudioBedStopEvent = "lvl_prelude_bed_loop_stop";
    };
    struct LevelButtons {
        engine::Ref<engine::Transform> levelButtonsContainer;
        /// Kept for the scene; nothing reads it.
        bool debugShowLevelNames = false;
    };
    struct FadeSettings {
        /// Seconds of the fade from black when the screen opens.
        float intoLevelSelectTime = 2.0f;
        /// Seconds of the fade to black into a level.
        float intoLevelTime = 1.0f;
        /// Seconds of the resume panel's fade in and out.
        float intoResumeUITime = 0.6f;
    };
    struct AutoScrollSettings {
        engine::Ref<engine::ScrollRect> scrollRect;
        engine::Ref<engine::RectTransform> contentRectTransform;
        /// Its reference height sizes the view.
        engine::Ref<engine::CanvasScaler> canvasScaler;
        /// The duration in seconds of an automatic scroll (the name says speed).
        float moveToLevelSpeed = 2.0f;
        engine::AnimationCurve scrollCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    };
    struct BookmarkToLevel {
        engine::Ref<GameLogic::Bookmark> bookmark;
        /// The level whose unlocking the bookmark shows.
        engine::Ref<SceneList> level;
    };
    struct Cutscenes {
        std::vector<BookmarkToLevel> cutscenes;
    };

    Audio audioEvents;
    LevelButtons buttons;
    FadeSettings fadeSettings;
    AutoScrollSettings scrollSettings;
    Cutscenes cutscenes;
    /// Carries a canvas group.
    engine::Ref<engine::Transform> resumeLevelPanel;
    engine::Ref<engine::Camera> iconCameraA;
    engine::Ref<engine::Camera> iconCameraB;

    /// The cached controller, or the first of the scene when none is cached; null when there is none.
    static LevelSelectControllerNeu* Instance();

    void StartLevel(SceneList* list);
    /// Ignored while a panel fade runs.
    void ShowResumeUI(SceneList* list);
    void ResumeLevel();
    void StartOverLevel();
    /// Ignored while a panel fade runs.
    void CancelResume();
    void CloseOpenLevelButtons();
    /// The first button whose level has that name; null when none.
    MenuButtonNeu* GetButtonForLevel(std::string_view levelName) const;
    /// Under the replay flag: the view centred on the level's button, shown in camera A and opened.
    void ScrollFocusOnLevel(std::string_view levelName);
    /// Centres the button: at once under the replay flag (without opening), else along the curve.
    engine::Routine ScrollToButton(MenuButtonNeu* menuButton, bool openButton);
    engine::Routine LerpToButton(float startY, float endY);
    /// The content jumps so that the button is centred.
    void FrameButton(MenuButtonNeu* menuButton);
    void SetIconCameraA(MenuButtonNeu* menuButton);
    void SetIconCameraB(MenuButtonNeu* menuButton);
    void SetIconCamera(MenuButtonNeu* menuButton, engine::Camera* iconCamera);
    /// Only the dioramas of the buttons in cameras A and B stay active.
    void HideDiroamas();
    bool HasCutsceneForUnlockingLevel(const SceneList* level) const;
    void PlayCutscene(const SceneList* level);
    void FastForwardCutscenes();
    void FastForwardCutscene(std::string_view levelName);
    engine::Routine GoToBackgroundColorCoroutine(engine::Color color, float duration,
                                                 engine::AnimationCurve animationCurve);

    const std::vector<engine::Ref<MenuButtonNeu>>& menuButtons() const { return _menuButtons; }
    bool isResumeUIFading() const { return _isResumeUIFading; }
    MenuButtonNeu* buttonA() const { return _buttonA.Get(); }
    MenuButtonNeu* buttonB() const { return _buttonB.Get(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void RegisterType(engine::TypeBuilder<LevelSelectControllerNeu>& builder);

  private:
    engine::Routine StartSequence();
    engine::Routine GoIntoLevelFade(engine::Ref<SceneList> sceneList, bool resuming);
    engine::Routine FadeResumeUI(bool in);
    /// The content position that puts the button at the view's vertical centre.
    float CentredContentY(const MenuButtonNeu* menuButton) const;
    void SetVerticalScrolling(bool on);
    void SetContentY(float y);

    engine::Ref<engine::CanvasGroup> _resumeLevelCanvasGroup;
    std::vector<engine::Ref<MenuButtonNeu>> _menuButtons;
    bool _isResumeUIFading = false;
    float _timeInFade = 0.0f;
    float _timeInScrollLerp = 0.0f;
    engine::Ref<SceneList> _resumeUISceneList;
    engine::Ref<MenuButtonNeu> _buttonA;
    engine::Ref<MenuButtonNeu> _buttonB;

    static inline engine::Ref<LevelSelectControllerNeu> _instance;
};
