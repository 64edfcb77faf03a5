/*
 * Gives a level button its look from the player's progress and turns taps into requests to the
 * level select controller. The controller calls Init, which derives the level state and plays the
 * matching sequences. After that two separate states matter: _levelState chooses the visuals, and
 * _buttonState decides whether a tap opens the button or enters its level. Visible changes go
 * mostly through bookmarks played on the sequencer.
 */
#include "game/front-end/scroll-select/menu_button_neu.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_line_renderer.h"
#include "game/flow/map/scene_list.h"
#include "game/flow/progress/player_progress_service.h"
#include "game/foundation/sound/audio_event_manager.h"
#include "game/front-end/scroll-select/level_select_controller_neu.h"
#include "game/logic/bookmark.h"
#include "game/logic/sequencer_service.h"
#include "tavik-common/core/Console/d.h"

namespace {

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Reports a missing controller and returns null, so each caller must test the result.
LevelSelectControllerNeu* Controller(const char* operation, engine::GameObject* context) {
    LevelSelectControllerNeu* controller = LevelSelectControllerNeu::Instance();
    if (controller == nullptr)
        D::Error("LevelSelect", "No scrolling level select in the scene for", operation, context);
    return controller;
}

}  // namespace

void MenuButtonNeu::Play(const engine::Ref<GameLogic::Bookmark>& bookmark) {
    GameLogic::SequencerService::PlayOnLiveService(bookmark.Get());
}

// The controller argument is unused; later calls find the controller through its Instance.
void MenuButtonNeu::Init(LevelSelectControllerNeu* /*selectController*/) {
    Play(closeIrisSequnce);
    if (engine::UILineRenderer* border = borderLine.Get()) border->color = borderColor;
    for (const engine::Ref<engine::Text>& ref : levelNameText)
        if (engine::Text* label = ref.Get()) label->text = levelNumber;
    AssignLevelState();
    // Needed although AssignLevelState can do the same: that method returns early when the state
    // has not changed, and such a button would get no visuals.
    ChangeButtonVisuals();
}

// A level that is not in the unlocked list stays Locked, and the current level wins over a
// completed one. With A and B unlocked, A completed and B current, A becomes Default, B Current
// and C Locked; without a current level B would be Unplayed.
void MenuButtonNeu::AssignLevelState() {
    LevelState state = LevelState::Locked;
    const SceneList* level = sceneList.Get();
    if (level != nullptr) {
        if (!PlayerProgressService::IsValid()) {
            D::Error("LevelSelect", "No progress service: every level button shows locked.", gameObject());
        } else {
            const PlayerProgressService& progress = *PlayerProgressService::Instance();
            if (Contains(progress.unlockedLevels, level->name)) {
                _completed = Contains(progress.completedLevels, level->name);
                state = level->name == progress.currentLevel ? LevelState::Current
                        : _completed                         ? LevelState::Default
                                                             : LevelState::Unplayed;
            }
        }
    }
    if (state == _levelState) return;
    _levelState = state;
    ChangeButtonVisuals();
}

// Default and Current have no sequence of their own. The completed visuals come on top and last,
// so a completed level that is being played again still shows them.
void MenuButtonNeu::ChangeButtonVisuals() {
    ShowLevelNumber(true);
    if (_levelState == LevelState::Unplayed)
        Play(newLevelVisSequence);
    else if (_levelState == LevelState::Locked)
        Play(lockLevelVisSequence);
    if (_completed) Play(completeLevelVisSequence);
}

// Sets the look without asking the progress. The controller uses it to show a new level as Locked
// during the scroll and as Unplayed on arrival.
void MenuButtonNeu::SetVisualState(LevelState levelState) {
    _levelState = levelState;
    ChangeButtonVisuals();
}

void MenuButtonNeu::ShowLevelNumber(bool show) {
    for (const engine::Ref<engine::Text>& ref : levelNameText)
        if (engine::Text* label = ref.Get()) label->gameObject()->SetActive(show);
}

// Replaces the bare number set by Init: number "3" and a level named "B" give "3 : B". Without a
// level name the labels keep their text.
void MenuButtonNeu::DrawLevelNameText() {
    const SceneList* level = sceneList.Get();
    if (levelNameText.empty() || level == nullptr || level->name.empty()) return;
    // Built from the number each time, so that a second call does not repeat the name.
    for (const engine::Ref<engine::Text>& ref : levelNameText) {
        if (engine::Text* label = ref.Get()) {
            label->fontSize = kLevelNameFontSize;
            label->text = levelNumber + " : " + level->name;
        }
    }
}

// The first tap opens the button, and a tap on the open button enters the level. Without a
// controller the button still opens, but the second tap plays only the click indicator.
void MenuButtonNeu::OnTap() {
    LevelSelectControllerNeu* controller = Controller("a level button's click", gameObject());
    if (_buttonState == ButtonState::Closed) {
        AudioEventManager::PostEvent(AudioButtonSelect, gameObject());
        Play(openIrisSequence);
        if (openBackgroundSequence) Play(openBackgroundSequence);
        if (controller != nullptr) {
            // Must come before _buttonState is set to Open; otherwise this button would count as
            // open and be closed again at once.
            controller->CloseOpenLevelButtons();
            controller->SetIconCameraA(this);
        }
        _buttonState = ButtonState::Open;
        return;
    }
    Play(clickIndicatorSequence);
    SceneList* level = sceneList.Get();
    if (level == nullptr || controller == nullptr) return;
    // Saved progress leads to the resume panel, where the player chooses; without it, or without a
    // progress service, the level starts directly.
    if (PlayerProgressService::IsValid() && PlayerProgressService::Instance()->HasLevelProgress(level))
        controller->ShowResumeUI(level);
    else
        controller->StartLevel(level);
}

// Unlike a first tap, this plays no sound, closes no other button and leaves the icon camera to
// the caller.
void MenuButtonNeu::Open() {
    Play(openIrisSequence);
    if (openBackgroundSequence) Play(openBackgroundSequence);
    _buttonState = ButtonState::Open;
}

// Does not test the state, so calling it on a closed button plays the closing sequences again.
void MenuButtonNeu::Close() {
    Play(closeIrisSequnce);
    if (closeBackgroundSequence) Play(closeBackgroundSequence);
    _buttonState = ButtonState::Closed;
}

void MenuButtonNeu::SetIconCameraA() {
    if (LevelSelectControllerNeu* controller = Controller("SetIconCameraA", gameObject()))
        controller->SetIconCameraA(this);
}

void MenuButtonNeu::SetIconCameraB() {
    if (LevelSelectControllerNeu* controller = Controller("SetIconCameraB", gameObject()))
        controller->SetIconCameraB(this);
}

// Passes this button's own colour to the controller's routine and yields that routine, so a caller
// can wait for the whole blend.
engine::Routine MenuButtonNeu::GoToBackgroundColor(float duration, engine::AnimationCurve animationCurve) {
    LevelSelectControllerNeu* controller = Controller("GoToBackgroundColor", gameObject());
    if (controller == nullptr) co_return;
    co_yield controller->GoToBackgroundColorCoroutine(backgroundColor, duration, std::move(animationCurve));
}

// The strings keep the members' spelling, closeIrisSequnce included, and do not follow a rename by
// themselves.
void MenuButtonNeu::RegisterType(engine::TypeBuilder<MenuButtonNeu>& builder) {
    builder.Field("AudioButtonSelect", &MenuButtonNeu::AudioButtonSelect)
        .Field("clickIndicatorSequence", &MenuButtonNeu::clickIndicatorSequence)
        .Field("lockLevelVisSequence", &MenuButtonNeu::lockLevelVisSequence)
        .Field("completeLevelVisSequence", &MenuButtonNeu::completeLevelVisSequence)
        .Field("newLevelVisSequence", &MenuButtonNeu::newLevelVisSequence)
        .Field("openIrisSequence", &MenuButtonNeu::openIrisSequence)
        .Field("closeIrisSequnce", &MenuButtonNeu::closeIrisSequnce)
        .Field("openBackgroundSequence", &MenuButtonNeu::openBackgroundSequence)
        .Field("closeBackgroundSequence", &MenuButtonNeu::closeBackgroundSequence)
        .Field("sceneList", &MenuButtonNeu::sceneList)
        .Field("backgroundColor", &MenuButtonNeu::backgroundColor)
        .Field("borderColor", &MenuButtonNeu::borderColor)
        .Field("levelNumber", &MenuButtonNeu::levelNumber)
        .Field("borderLine", &MenuButtonNeu::borderLine)
        .Field("iconImage", &MenuButtonNeu::iconImage)
        .Field("iconDioramaContainer", &MenuButtonNeu::iconDioramaContainer)
        .Field("levelNameText", &MenuButtonNeu::levelNameText)
        .Method("OnTap", &MenuButtonNeu::OnTap)
        .Method("Open", &MenuButtonNeu::Open)
        .Method("Close", &MenuButtonNeu::Close)
        .Method("DrawLevelNameText", &MenuButtonNeu::DrawLevelNameText)
        .Method("ShowLevelNumber", &MenuButtonNeu::ShowLevelNumber, {"show"})
        .Method("SetIconCameraA", &MenuButtonNeu::SetIconCameraA)
        .Method("SetIconCameraB", &MenuButtonNeu::SetIconCameraB)
        .Method("GoToBackgroundColor", &MenuButtonNeu::GoToBackgroundColor, {"duration", "animationCurve"});
}
