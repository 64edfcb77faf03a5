/*
 * Two independent states drive the button: the iris, open or closed with a drawn radius that
 * chases a goal radius, and the level state, worked out from the player's progress. Start settles
 * both, and Update then polls the progress and moves the radius. Opening and closing set only the
 * iris state and its goal, except during a replay, when the radius jumps too. A tap reads the iris
 * state to choose between opening the button and launching its level, and a launch runs as a
 * coroutine that hands the level to the flow service after the fade.
 */
#include "game/front-end/prelude/menu_button.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/physics/sphere_collider.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/text_mesh.h"
#include "game/flow/boot/game_start.h"
#include "game/flow/level/game_flow_service.h"
#include "game/flow/map/level_map.h"
#include "game/flow/map/scene_list.h"
#include "game/flow/progress/player_progress_service.h"
#include "game/foundation/sound/audio_event_manager.h"
#include "game/front-end/prelude/fade_screen_to_black.h"
#include "game/front-end/prelude/menu_button_controller.h"
#include "game/front-end/prelude/prelude_menu_controller.h"
#include "tavik-common/core/Console/d.h"

namespace {

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// An unset marker is skipped, so a button may go without some of its sprites.
void Show(const engine::Ref<engine::Transform>& marker, bool shown) {
    if (engine::Transform* live = marker.Get()) live->gameObject()->SetActive(shown);
}

}  // namespace

void MenuButton::Start() {
    switch (startBehavior) {
        case StartBehaviors::Open:
            // Radius and goal are set to the same value, so Update finds nothing to ease and the
            // button appears open from the start.
            SetButtonRadius(_fullyOpenRadius);
            _buttonState = ButtonState::Open;
            _destButtonRadius = _fullyOpenRadius;
            break;
        case StartBehaviors::Closed:
            _buttonState = ButtonState::Closed;
            SetButtonRadius(0.0f);
            _destButtonRadius = 0.0f;
            break;
        case StartBehaviors::NoBehavior: {
            engine::MeshRenderer* renderer = maskMeshRenderer.Get();
            // Here the material decides: a stored mask value of 0.5 becomes both radius and goal
            // and counts as Open, while 0 or a missing renderer counts as Closed.
            const float value = renderer != nullptr ? renderer->material()->GetFloat(kMaskValue) : 0.0f;
            _currentButtonRadius = value;
            _destButtonRadius = value;
            _buttonState = value <= 0.0f ? ButtonState::Closed : ButtonState::Open;
            break;
        }
    }
    // AssignLevelState returns early when the result equals the initial Locked, so a level that is
    // locked from the start would never get its markers and collider set without the two explicit
    // calls that follow.
    AssignLevelState();
    SwitchLevelState();
    SwitchCompletedState();
    DrawLevelNameText();
}

void MenuButton::Update() {
    AssignLevelState();
    // Each frame covers a share of the remaining distance. At speed 6 and a frame of 1/60 second
    // the share is 0.1, so opening from 0 to 0.92 gives 0.092, then about 0.175. The clamp keeps a
    // long frame from overshooting: from 1/6 second on, the radius lands on the goal.
    if (_currentButtonRadius != _destButtonRadius)
        SetButtonRadius(_currentButtonRadius +
                        (_destButtonRadius - _currentButtonRadius) *
                            engine::Mathf::Clamp01(_animationSpeed * engine::Time::deltaTime()));
}

void MenuButton::SetButtonRadius(float radius) {
    _currentButtonRadius = radius;
    if (engine::MeshRenderer* renderer = maskMeshRenderer.Get())
        renderer->material()->SetFloat(kMaskValue, radius);
}

void MenuButton::SetBackgroundColor(engine::Color color) {
    if (engine::MeshRenderer* renderer = maskMeshRenderer.Get())
        renderer->material()->SetColor(kColor, color);
}

void MenuButton::OpenButtonIris() {
    _buttonState = ButtonState::Open;
    // The goal is assigned in both modes. If a replay set only the radius, Update would ease the
    // iris back towards the old goal.
    if (GameStart::FASTFORWARD) SetButtonRadius(_fullyOpenRadius);
    _destButtonRadius = _fullyOpenRadius;
}

void MenuButton::CloseButtonIris() {
    _buttonState = ButtonState::Closed;
    if (GameStart::FASTFORWARD) SetButtonRadius(0.0f);
    _destButtonRadius = 0.0f;
}

void MenuButton::AssignLevelState() {
    // Locked is the answer for a button without a level, for a missing progress service and for a
    // level not in the unlocked list. For an unlocked level, being current wins over being
    // completed, but _completed is still recorded, so a current level that was finished before
    // keeps its completed marker.
    LevelState state = LevelState::Locked;
    const SceneList* level = sceneList.Get();
    if (level != nullptr && PlayerProgressService::IsValid()) {
        const PlayerProgressService& progress = *PlayerProgressService::Instance();
        if (Contains(progress.unlockedLevels, level->name)) {
            _completed = Contains(progress.completedLevels, level->name);
            state = level->name == progress.currentLevel ? LevelState::Current
                    : _completed                         ? LevelState::Default
                                                         : LevelState::Unplayed;
        }
    }
    // Update calls this every frame; the early return limits the marker and collider changes to
    // frames in which the state differs.
    if (state == _levelState) return;
    _levelState = state;
    SwitchLevelState();
    SwitchCompletedState();
}

void MenuButton::SwitchLevelState() {
    // Hidden is the highest defined state; a number above it leaves markers, text and collider as
    // they are.
    if (static_cast<int>(_levelState) > static_cast<int>(LevelState::Hidden)) return;
    const bool locked = _levelState == LevelState::Locked;
    Show(lockedSprite, locked);
    Show(newSprite, _levelState == LevelState::Unplayed);
    // The completed marker is cleared here and set again by SwitchCompletedState, which must
    // therefore run second, as it does in both Start and AssignLevelState.
    Show(completedSprite, false);
    if (engine::TextMesh* text = levelNameText.Get()) text->gameObject()->SetActive(true);
    if (engine::SphereCollider* collider = touchCollider.Get())
        collider->SetEnabled(!locked && _levelState != LevelState::Hidden);
}

void MenuButton::SwitchCompletedState() {
    Show(completedSprite, _completed);
}

void MenuButton::DrawLevelNameText() {
    engine::TextMesh* text = levelNameText.Get();
    if (text == nullptr) return;
    const SceneList* level = sceneList.Get();
    if (level == nullptr) {
        text->text.clear();
        return;
    }
    // The level is looked up in the map by object identity, not by name. An entry at index 2 shows
    // as 3; without a flow service, a map or a match the number stays 0.
    const engine::Ref<GameFlowService> flow = GameFlowService::Instance();
    const LevelMap* map = flow ? flow->levelMap.Get() : nullptr;
    int number = 0;
    if (map != nullptr)
        for (std::size_t i = 0; i < map->sceneLists.size(); ++i)
            if (map->sceneLists[i].Get() == level) {
                number = static_cast<int>(i) + 1;
                break;
            }
    text->text = std::to_string(number);
}

void MenuButton::OnTap(GameTouch& /*touch*/) {
    if (_starting) return;
    MenuButtonController* controller = MenuButtonController::Instance();
    if (controller == nullptr) {
        D::Error("Prelude", "No menu button controller in the scene: the tap does nothing.", gameObject());
        return;
    }
    // Passing this button as the exception keeps its own iris state untouched, so the test below
    // still sees the state from before the tap.
    controller->CloseAllMenuButtons(this);
    controller->GoToBackgroundColor(backgroundColor);
    // The state flips as soon as opening begins, not when the iris is fully drawn, so a second tap
    // during the animation already counts as a tap on an open button.
    if (_buttonState == ButtonState::Closed) {
        AudioEventManager::PostEvent(AudioButtonSelect, gameObject());
        OpenButtonIris();
        return;
    }
    SceneList* level = sceneList.Get();
    if (level == nullptr) return;
    // This path leaves _starting false, so the button goes on taking taps after the resume panel
    // has been asked for.
    if (PlayerProgressService::IsValid() && PlayerProgressService::Instance()->HasLevelProgress(level)) {
        if (PreludeMenuController* menu = controller->preludeMenuController.Get())
            menu->ShowResumeLevel(level);
        else
            D::Error("Prelude", "No resume panel controller: the level with progress cannot be offered.",
                     gameObject());
        return;
    }
    _starting = true;
    StartCoroutine(ButtonTappedRoutine());
}

engine::Routine MenuButton::ButtonTappedRoutine() {
    // The start sound is posted a frame before the fade begins. Yielding the fade holds this
    // routine until it has finished, so the level is requested only afterwards.
    AudioEventManager::PostEvent(AudioButtonStart, gameObject());
    co_yield nullptr;
    co_yield FadeScreenToBlack();
    if (const engine::Ref<GameFlowService> flow = GameFlowService::Instance())
        flow->StartSceneList(sceneList.Get());
}

// Run-time state such as _buttonState and the two radii is not registered, because Start derives
// it from the start behaviour or the material.
void MenuButton::RegisterType(engine::TypeBuilder<MenuButton>& builder) {
    builder.Field("maskMeshRenderer", &MenuButton::maskMeshRenderer)
        .Field("startBehavior", &MenuButton::startBehavior)
        .Field("backgroundColor", &MenuButton::backgroundColor)
        .Field("sceneList", &MenuButton::sceneList)
        .Field("clearLevelSelectOnTap", &MenuButton::clearLevelSelectOnTap)
        .Field("lockedSprite", &MenuButton::lockedSprite)
        .Field("completedSprite", &MenuButton::completedSprite)
        .Field("newSprite", &MenuButton::newSprite)
        .Field("levelNameText", &MenuButton::levelNameText)
        .Field("touchCollider", &MenuButton::touchCollider)
        .Field("AudioButtonSelect", &MenuButton::AudioButtonSelect)
        .Field("AudioButtonStart", &MenuButton::AudioButtonStart)
        .Field("_animationSpeed", &MenuButton::_animationSpeed)
        .Field("_fullyOpenRadius", &MenuButton::_fullyOpenRadius)
        .Method("SetButtonRadius", &MenuButton::SetButtonRadius, {"radius"})
        .Method("SetBackgroundColor", &MenuButton::SetBackgroundColor, {"color"})
        .Method("OpenButtonIris", &MenuButton::OpenButtonIris)
        .Method("CloseButtonIris", &MenuButton::CloseButtonIris)
        .Method("DrawLevelNameText", &MenuButton::DrawLevelNameText);
}
