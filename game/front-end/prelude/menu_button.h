#pragma once
// MenuButton: one level button of the prelude front end, a disc in the world that shows its level
// through an iris (the material float "_MaskValue": 0 shut, 0.92 fully open) and takes taps on its
// sphere collider. A tap on a shut button opens it and shuts the others; a tap on an open button starts
// its level with a fade to black, or offers to resume it when it has saved progress. Every frame it
// follows the progress (lock, new and completed markers) and eases its iris towards its goal.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/math/color.h"
#include "engine/reflect/enum_names.h"
#include "game/foundation/input/i_touch_driver.h"

namespace engine {
class MeshRenderer;
class SphereCollider;
class TextMesh;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

class SceneList;

class MenuButton : public engine::Behaviour, public ITouchDriver {
  public:
    /// Numbers as scenes store them.
    enum class StartBehaviors { Open = 0, Closed = 1, NoBehavior = 2 };
    enum class ButtonState { Open = 0, Closed = 1 };
    enum class LevelState { Locked = 0, Unplayed = 1, Current = 2, Default = 3, Hidden = 4 };

    static constexpr const char* kMaskValue = "_MaskValue";
    static constexpr const char* kColor = "_Color";

    /// Carries the iris material.
    engine::Ref<engine::MeshRenderer> maskMeshRenderer;
    StartBehaviors startBehavior = StartBehaviors::Closed;
    /// The background colour while this button is the chosen one.
    engine::Color backgroundColor{0.0f, 0.0f, 0.0f, 1.0f};
    /// None: the button stays locked.
    engine::Ref<SceneList> sceneList;
    /// Kept for the scene; not read by code.
    bool clearLevelSelectOnTap = false;
    engine::Ref<engine::Transform> lockedSprite;
    engine::Ref<engine::Transform> completedSprite;
    engine::Ref<engine::Transform> newSprite;
    /// The level number.
    engine::Ref<engine::TextMesh> levelNameText;
    /// What a tap hits; off while the level is locked.
    engine::Ref<engine::SphereCollider> touchCollider;
    std::string AudioButtonSelect = "ui_frontend_level_select";
    std::string AudioButtonStart = "ui_frontend_level_start";

    void TouchBegan(GameTouch& touch) override {}
    void TouchStationary(GameTouch& touch) override {}
    void TouchMoved(GameTouch& touch) override {}
    void TouchEnded(GameTouch& touch) override {}
    void OnTap(GameTouch& touch) override;
    bool Enabled() override { return true; }
    bool CanHandleTap(GameTouch& touch) override { return true; }
    bool CanHandleDrag(GameTouch& touch) override { return false; }
    std::string GetDriverName() override { return "MenuButton"; }
    bool CanHandleMultiTouch() const { return true; }

    void SetButtonRadius(float radius);
    void SetBackgroundColor(engine::Color color);
    /// Under the replay flag the iris jumps open.
    void OpenButtonIris();
    /// Under the replay flag the iris jumps shut.
    void CloseButtonIris();
    /// The state from the progress; shown only when it changes.
    void AssignLevelState();
    void SwitchLevelState();
    void SwitchCompletedState();
    /// The level's 1-based place among the main levels; "0" for one the map lacks, empty without one.
    void DrawLevelNameText();

    ButtonState buttonState() const { return _buttonState; }
    LevelState levelState() const { return _levelState; }
    bool completed() const { return _completed; }
    float currentButtonRadius() const { return _currentButtonRadius; }
    float destButtonRadius() const { return _destButtonRadius; }

    void Start() override;
    void Update() override;

    static void RegisterType(engine::TypeBuilder<MenuButton>& builder);

  private:
    engine::Routine ButtonTappedRoutine();

    ButtonState _buttonState = ButtonState::Closed;
    bool _completed = false;
    LevelState _levelState = LevelState::Locked;
    float _currentButtonRadius = 0.0f;
    float _destButtonRadius = 0.0f;
    /// Per second.
    float _animationSpeed = 6.0f;
    float _fullyOpenRadius = 0.92f;
    /// Set once a level start has begun: later taps are ignored, so the level starts once.
    bool _starting = false;
};

template <>
struct engine::EnumNames<MenuButton::StartBehaviors> {
    static constexpr engine::EnumName values[] = {{"Open", 0}, {"Closed", 1}, {"NoBehavior", 2}};
};
template <>
struct engine::EnumNames<MenuButton::ButtonState> {
    static constexpr engine::EnumName values[] = {{"Open", 0}, {"Closed", 1}};
};
template <>
struct engine::EnumNames<MenuButton::LevelState> {
    static constexpr engine::EnumName values[] = {
        {"Locked", 0}, {"Unplayed", 1}, {"Current", 2}, {"Default", 3}, {"Hidden", 4}};
};
