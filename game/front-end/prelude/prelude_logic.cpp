/*
 * Decides how the prelude scene opens and places the column of level buttons to suit the player's
 * progress. Start either plays the startup bookmark or, once the prelude is done, replays the
 * pan-up, covers the screen in black and starts StopFastForward. That coroutine turns input off,
 * jumps the column to a level, fades the black away and then turns input on, directly or through
 * MoveFromToLevel. The jumps rely on a scoped replay flag that makes irises snap instead of ease.
 * The button list gathered in Awake must exist before any of this, as the level lookups search it.
 */
#include "game/front-end/prelude/prelude_logic.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/image.h"
#include "game/flow/boot/fast_forward_scope.h"
#include "game/flow/boot/game_start.h"
#include "game/flow/map/scene_list.h"
#include "game/flow/progress/player_progress_service.h"
#include "game/foundation/input/input_service.h"
#include "game/foundation/sound/audio_event_manager.h"
#include "game/front-end/host/ui_service.h"
#include "game/front-end/prelude/menu_button.h"
#include "game/front-end/prelude/menu_button_controller.h"
#include "game/logic/bookmark.h"
#include "game/logic/sequencer_service.h"
#include "game/mechanisms/drivers/ease_driver.h"
#include "game/mechanisms/mover/mover.h"
#include "tavik-common/core/Console/d.h"

namespace {

void SetWorldInput(bool on) {
    if (!InputService::IsValid()) return;
    if (on)
        InputService::Instance()->Enable();
    else
        InputService::Instance()->Disable();
}

}  // namespace

void PreludeLogic::Awake() {
    _menuButtons.clear();
    if (engine::Transform* holder = buttonHolder.Get())
        for (MenuButton* button : holder->gameObject()->GetComponentsInChildren<MenuButton>(true))
            _menuButtons.emplace_back(button);
}

void PreludeLogic::Start() {
    UIService* host = UIService::Instance();
    _fadeImage = host != nullptr ? host->fadeImage.Get() : nullptr;
    std::string current;
    bool preludeDone = false;
    if (PlayerProgressService::IsValid() && preludeSceneList) {
        const PlayerProgressService& progress = *PlayerProgressService::Instance();
        current = progress.currentLevel;
        // A completed prelude that is also the current level counts as not done, so a player who
        // is in the middle of replaying it gets the normal opening. Without a progress service or
        // a prelude list the result is the same.
        preludeDone = progress.IsLevelComplete(preludeSceneList->name) && preludeSceneList->name != current;
    }
    if (!preludeDone) {
        GameLogic::SequencerService::PlayOnLiveService(startupBookmark.Get());
        return;
    }
    {
        // The pan-up and the sequencer step that finishes its nodes run under the flag; the rest of the
        // scene's first frame does not see it.
        const FastForwardScope replay;
        if (GameLogic::SequencerService::IsValid()) {
            GameLogic::SequencerService& sequencer = *GameLogic::SequencerService::Instance();
            sequencer.PlayFromBookmark(panUpBookmark.Get());
            replay.Hold();  // a graph that cleared the flag does not turn the finishing step into real time
            sequencer.UpdateSequencer();
        }
    }
    // The overlay turns opaque before the routine starts, so the jump of the column one frame
    // later happens behind black.
    if (engine::Image* overlay = _fadeImage.Get()) {
        overlay->gameObject()->SetActive(true);
        overlay->color = engine::Color(0.0f, 0.0f, 0.0f, 1.0f);
    }
    StartCoroutine(StopFastForward());
}

void PreludeLogic::OnDestroy() {
    AudioEventManager::PostEvent(AudioBedStopEvent, gameObject());
}

MenuButton* PreludeLogic::GetButtonForLevel(std::string_view levelName) const {
    // The first button whose level has this name wins. A failed lookup is logged here and gives
    // null, which SetMoverForLevelButton and OpenIris accept, so callers can pass the result
    // straight on.
    for (const engine::Ref<MenuButton>& ref : _menuButtons) {
        MenuButton* button = ref.Get();
        if (button != nullptr && button->sceneList && button->sceneList->name == levelName) return button;
    }
    D::Error("Prelude", "No level button for", std::string(levelName), "in the column.", gameObject());
    return nullptr;
}

void PreludeLogic::SetMoverForLevelButton(MenuButton* button) {
    if (button == nullptr) return;
    EaseDriver* driver = easeDriver.Get();
    Mover* mover = driver != nullptr ? driver->mover.Get() : nullptr;
    if (mover == nullptr) {
        D::Error("Prelude", "No eased mover for the column: it stays where it is.", gameObject());
        return;
    }
    // The mover's target is the button's distance from its parent's origin along y, plus a whole
    // number of notches. A button at y -6 with a notch separation of 2 and an offset of 1 gives 8;
    // the absolute value makes y 6 give the same.
    const float value = std::fabs(button->transform()->localPosition().y) +
                        mover->limits.notchSeparation * static_cast<float>(moverNodeOffset);
    StartCoroutine(driver->MoveToValue(value, moveToLevelSpeed));
}

void PreludeLogic::OpenIris(MenuButton* button) {
    if (button == nullptr) return;
    button->OpenButtonIris();
    // This sets only the goal colour; the controller blends towards it in its own Update, even
    // when the iris itself jumps during a replay.
    if (MenuButtonController* controller = MenuButtonController::Instance())
        controller->GoToBackgroundColor(button->backgroundColor);
}

void PreludeLogic::FastForwardToLevel(std::string_view levelName, bool open) {
    MenuButton* button = GetButtonForLevel(levelName);
    if (button == nullptr) return;  // said once; nothing to jump to
    // The scope lasts to the end of the function, so both the closing and the opening of irises
    // fall under the replay flag. All buttons are shut first, since closing them after OpenIris
    // would shut the chosen one again.
    const FastForwardScope replay;
    if (MenuButtonController* controller = MenuButtonController::Instance())
        controller->CloseAllMenuButtons(nullptr);
    SetMoverForLevelButton(button);
    if (open) OpenIris(button);
}

void PreludeLogic::FastForwardToLevelClosed(std::string_view levelName) {
    FastForwardToLevel(levelName, false);
}

void PreludeLogic::FastForwardToLevelOpen(std::string_view levelName) {
    FastForwardToLevel(levelName, true);
}

// The name is taken by value because a coroutine outlives the call that starts it; a view into the
// caller's string could dangle after the first wait.
engine::Routine PreludeLogic::MoveFromToLevel(SceneList* /*fromLevel*/, std::string levelName) {
    // The button is held as a reference and resolved again after the waits, since it may be gone
    // by then. OpenIris ignores null, so input comes back even when no button was found.
    const engine::Ref<MenuButton> next(GetButtonForLevel(levelName));
    if (MenuButtonController* controller = MenuButtonController::Instance())
        controller->CloseAllMenuButtons(nullptr);
    co_yield engine::WaitForSeconds(kMoveOnDelay);
    // Despite its name, moveToLevelSpeed is used here as a number of seconds, added to the fixed
    // delay before the next iris opens.
    co_yield engine::WaitForSeconds(moveToLevelSpeed);
    OpenIris(next.Get());
    SetWorldInput(true);
}

void PreludeLogic::UpdateFade() {
    _timeFadingIn += engine::Time::deltaTime();
    // Halfway through the fade t is 0.5, which gives 127.5, truncated to 127, so alpha is about
    // 0.498. The clamp holds alpha at 0 once the time has passed fadeInTime.
    const float t = engine::Mathf::Clamp01(_timeFadingIn / fadeInTime);
    // Opaque to transparent black in 8-bit steps, as the overlay's colour is stored.
    const float alpha = std::trunc(255.0f + (0.0f - 255.0f) * t) / 255.0f;
    if (engine::Image* overlay = _fadeImage.Get()) overlay->color = engine::Color(0.0f, 0.0f, 0.0f, alpha);
}

engine::Routine PreludeLogic::StopFastForward() {
    co_yield nullptr;  // the start step's replay scope has given the flag back by now
    SetWorldInput(false);
    // The three names are copied up front, so the choice made before the fade and the one made
    // after it agree even if the progress changes in between.
    std::string current;
    std::string unlocked;
    std::string completed;
    if (PlayerProgressService::IsValid()) {
        const PlayerProgressService& progress = *PlayerProgressService::Instance();
        current = progress.currentLevel;
        unlocked = progress.lastUnlockedLevel;
        completed = progress.lastCompletedLevel;
    }
    // A current level comes first and is shown open. Otherwise a newly unlocked level means
    // starting on the completed one, open, to move on from there: with unlocked B and completed A,
    // A is shown during the fade, then all irises shut and B opens. With neither, the completed
    // level is shown shut and opens after the fade.
    if (!current.empty())
        FastForwardToLevelOpen(current);
    else if (!unlocked.empty())
        FastForwardToLevelOpen(completed);
    else
        FastForwardToLevelClosed(completed);
    // Tested once before any fade step, then after each frame's step.
    while (_timeFadingIn < fadeInTime) {
        // Yielding before the step leaves the screen fully black for the frame in which the column
        // jumps.
        co_yield nullptr;
        UpdateFade();
    }
    if (!current.empty()) {
        SetWorldInput(true);
    } else if (!unlocked.empty()) {
        StartCoroutine(MoveFromToLevel(nullptr, unlocked));  // input returns at its end
    } else {
        // The jump left this iris shut and its replay scope has ended, so the iris now eases open
        // in view of the player.
        OpenIris(GetButtonForLevel(completed));
        SetWorldInput(true);
    }
    co_yield nullptr;
}

void PreludeLogic::GoToSceneList(SceneList* list) {
    // During a replay the request is dropped, leaving the column's position to FastForwardToLevel.
    if (GameStart::FASTFORWARD || list == nullptr) return;
    SetMoverForLevelButton(GetButtonForLevel(list->name));
}

void PreludeLogic::RegisterType(engine::TypeBuilder<PreludeLogic>& builder) {
    builder.Field("startupBookmark", &PreludeLogic::startupBookmark)
        .Field("panUpBookmark", &PreludeLogic::panUpBookmark)
        .Field("easeDriver", &PreludeLogic::easeDriver)
        .Field("buttonHolder", &PreludeLogic::buttonHolder)
        .Field("preludeStartPoint", &PreludeLogic::preludeStartPoint)
        .Field("moverNodeOffset", &PreludeLogic::moverNodeOffset)
        .Field("moveToLevelSpeed", &PreludeLogic::moveToLevelSpeed)
        .Field("fadeInTime", &PreludeLogic::fadeInTime)
        .Field("preludeSceneList", &PreludeLogic::preludeSceneList)
        .Field("AudioBedStopEvent", &PreludeLogic::AudioBedStopEvent)
        .Method("GoToSceneList", &PreludeLogic::GoToSceneList, {"list"});
}
