#pragma once
// PreludeLogic: the prelude front end's entry and the column's movement. The first visit plays the
// intro bookmark; a return after the prelude level replays the pan-up under the replay flag, places the
// column at the level to play, fades in from black and, after a new unlock, moves on to that level.

#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
class Image;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace GameLogic {
class Bookmark;
}  // namespace GameLogic

class EaseDriver;
class MenuButton;
class SceneList;

class PreludeLogic : public engine::Behaviour {
  public:
    /// Seconds the column waits, after the irises shut, before it moves on to a new level.
    static constexpr float kMoveOnDelay = 1.0f;

    engine::Ref<GameLogic::Bookmark> startupBookmark;
    engine::Ref<GameLogic::Bookmark> panUpBookmark;
    engine::Ref<EaseDriver> easeDriver;
    /// Its children hold the buttons.
    engine::Ref<engine::Transform> buttonHolder;
    /// Not read by code.
    engine::Ref<engine::Transform> preludeStartPoint;
    /// Notches past the button's height at which the column stops.
    int moverNodeOffset = 0;
    /// Seconds of a move of the column, and of the wait before a new level opens.
    float moveToLevelSpeed = 2.0f;
    /// Seconds of the fade from black on a return.
    float fadeInTime = 1.5f;
    engine::Ref<SceneList> preludeSceneList;
    std::string AudioBedStopEvent = "lvl_prelude_bed_loop_stop";

    /// The first button of the level; none (and one error line) when the column has none.
    MenuButton* GetButtonForLevel(std::string_view levelName) const;
    void SetMoverForLevelButton(MenuButton* button);
    void OpenIris(MenuButton* button);
    void FastForwardToLevelClosed(std::string_view levelName);
    void FastForwardToLevelOpen(std::string_view levelName);
    engine::Routine MoveFromToLevel(SceneList* fromLevel, std::string levelName);
    /// One step of the fade from black.
    void UpdateFade();
    void GoToSceneList(SceneList* list);

    const std::vector<engine::Ref<MenuButton>>& menuButtons() const { return _menuButtons; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void RegisterType(engine::TypeBuilder<PreludeLogic>& builder);

  private:
    engine::Routine StopFastForward();
    /// Both jumps: every iris shut, the column moved, under the replay flag; optionally the iris opened.
    void FastForwardToLevel(std::string_view levelName, bool open);

    std::vector<engine::Ref<MenuButton>> _menuButtons;
    engine::Ref<engine::Image> _fadeImage;
    float _timeFadingIn = 0.0f;
};
