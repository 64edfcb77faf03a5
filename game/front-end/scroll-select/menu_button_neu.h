#pragma once
// MenuButtonNeu: one level button of the scrolling level select, a UI control. Its looks are authored
// bookmarks (the iris, the lock, completed and new-level visuals, the press feedback); the first click
// opens its iris, a click on the open button starts its level or asks whether to resume it. The
// screen's controller is reached through LevelSelectControllerNeu::Instance(), never stored.

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/math/animation_curve.h"
#include "engine/math/color.h"
#include "engine/reflect/enum_names.h"

namespace engine {
class GameObject;
class RawImage;
class Text;
class UILineRenderer;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace GameLogic {
class Bookmark;
}  // namespace GameLogic

class LevelSelectControllerNeu;
class SceneList;

class MenuButtonNeu : public engine::Behaviour {
  public:
    /// Numbers as scenes store them.
    enum class LevelState { Locked = 0, Unplayed = 1, Current = 2, Default = 3 };
    enum class ButtonState { Open = 0, Closed = 1 };

    static constexpr int kLevelNameFontSize = 30;

    std::string AudioButtonSelect = "ui_frontend_level_select";
    engine::Ref<GameLogic::Bookmark> clickIndicatorSequence;
    engine::Ref<GameLogic::Bookmark> lockLevelVisSequence;
    engine::Ref<GameLogic::Bookmark> completeLevelVisSequence;
    engine::Ref<GameLogic::Bookmark> newLevelVisSequence;
    engine::Ref<GameLogic::Bookmark> openIrisSequence;
    engine::Ref<GameLogic::Bookmark> closeIrisSequnce;
    /// Optional.
    engine::Ref<GameLogic::Bookmark> openBackgroundSequence;
    /// Optional.
    engine::Ref<GameLogic::Bookmark> closeBackgroundSequence;
    engine::Ref<SceneList> sceneList;
    /// The camera background while this level is the chosen one.
    engine::Color backgroundColor{0.0f, 0.0f, 0.0f, 1.0f};
    engine::Color borderColor{1.0f, 1.0f, 1.0f, 1.0f};
    std::string levelNumber;
    engine::Ref<engine::UILineRenderer> borderLine;
    /// Shows an icon camera's render target.
    engine::Ref<engine::RawImage> iconImage;
    /// The button's diorama, placed far from the UI; may be none.
    engine::Ref<engine::GameObject> iconDioramaContainer;
    std::vector<engine::Ref<engine::Text>> levelNameText;

    /// Under fast-forward, from the controller's start step: iris shut, border colour, number labels and
    /// the state's visuals.
    void Init(LevelSelectControllerNeu* selectController);
    /// The state from the progress; the visuals change only when it differs from the one shown.
    void AssignLevelState();
    void ChangeButtonVisuals();
    void SetVisualState(LevelState levelState);
    void ShowLevelNumber(bool show);
    /// Every label gets the level's number, " : " and the level's name (nothing without a name).
    void DrawLevelNameText();
    /// The button's UI click.
    void OnTap();
    void Open();
    void Close();
    void SetIconCameraA();
    void SetIconCameraB();
    /// Waits for the controller's blend of the camera background to this button's colour.
    engine::Routine GoToBackgroundColor(float duration, engine::AnimationCurve animationCurve);

    LevelState levelState() const { return _levelState; }
    ButtonState buttonState() const { return _buttonState; }
    bool completed() const { return _completed; }

    static void RegisterType(engine::TypeBuilder<MenuButtonNeu>& builder);

  private:
    static void Play(const engine::Ref<GameLogic::Bookmark>& bookmark);

    bool _completed = false;
    LevelState _levelState = LevelState::Locked;
    ButtonState _buttonState = ButtonState::Closed;
};

template <>
struct engine::EnumNames<MenuButtonNeu::LevelState> {
    static constexpr engine::EnumName values[] = {
        {"Locked", 0}, {"Unplayed", 1}, {"Current", 2}, {"Default", 3}};
};

template <>
struct engine::EnumNames<MenuButtonNeu::ButtonState> {
    static constexpr engine::EnumName values[] = {{"Open", 0}, {"Closed", 1}};
};
