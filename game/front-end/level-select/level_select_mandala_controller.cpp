/*
 * Rebuilds the level select from stored progress and carries out the level starts, scrolls and
 * unlocks asked of it. Start replays bookmarks, chooses how far the wheel is laid out and which
 * face is centred, then hands the one completion it held back to DoIntro, which plays it after the
 * intro. ScrollToAndUnlockNextLevel turns the wheel and plays the next unlock, at once during the
 * replay and as a coroutine otherwise. Resume, restart and load share one latch, so a controller
 * lets a single level start through. Layout and rotation limit rest on the buttons list and on the
 * level map's numbers.
 */
#include "game/front-end/level-select/level_select_mandala_controller.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/reflect/type_builder.h"
#include "game/editions/analytics/events/level_flow_event.h"
#include "game/flow/boot/fast_forward_scope.h"
#include "game/flow/boot/game_start.h"
#include "game/flow/level/game_flow_service.h"
#include "game/flow/map/level_map.h"
#include "game/flow/map/scene_list.h"
#include "game/flow/progress/player_progress_service.h"
#include "game/foundation/input/input_service.h"
#include "game/front-end/host/ui_service.h"
#include "game/front-end/level-select/level_select_mandala_button.h"
#include "game/front-end/level-select/level_select_wheel_face.h"
#include "game/logic/bookmark.h"
#include "game/logic/sequencer_service.h"
#include "qn-common/Plenvo/gamer_profile_button.h"
#include "qn-common/Review/app_review.h"
#include "tavik-common/core/Console/d.h"

namespace {

/// The position, counted from 0, of the main level whose completion asks for the review prompt.
constexpr int kReviewLevelIndex = 2;

// An unset bookmark is skipped, so each sequence field may be left empty in the scene.
void Play(const engine::Ref<GameLogic::Bookmark>& bookmark) {
    if (GameLogic::Bookmark* live = bookmark.Get()) GameLogic::SequencerService::PlayOnLiveService(live);
}

// Null without a flow service or without a map on it; callers have to check.
const LevelMap* Map() {
    const engine::Ref<GameFlowService> flow = GameFlowService::Instance();
    return flow ? flow->levelMap.Get() : nullptr;
}

// False for a null map too, which is why a true result lets Start use the map without another
// check.
bool IsMainLevel(const LevelMap* map, std::string_view name) {
    if (map == nullptr || name.empty()) return false;
    const SceneList* list = map->GetSceneListFromName(name);
    return list != nullptr && map->IsPartOfMainGame(list);
}

bool Contains(const std::vector<std::string>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Empty for a null button or one without a level. The view points into the level's own name, so
// copy it before anything that may destroy the level or button.
std::string_view LevelName(const LevelSelectMandalaButton* button) {
    if (button == nullptr || button->level.Get() == nullptr) return {};
    return button->level->name;
}

}  // namespace

// Clears first, so it can run again at any time. The flag is set even when no button turned up,
// which is why callers test for an empty list as well.
void LevelSelectMandalaController::FindButtons() {
    buttons.clear();
    for (LevelSelectMandalaButton* button :
         gameObject()->GetComponentsInChildren<LevelSelectMandalaButton>(true))
        buttons.emplace_back(button);
    _buttonsFound = true;
}

void LevelSelectMandalaController::Start() {
    wheelController.Start();
    FindButtons();

    const engine::Ref<PlayerProgressService> progressRef = PlayerProgressService::Instance();
    const PlayerProgressService* progress = progressRef.Get();
    const LevelMap* map = Map();
    if (map == nullptr)
        D::Error("LevelSelect", "No level map: every level counts as a side level.", gameObject());
    // These are copies, so a bookmark that changes the progress during the replay cannot shift the
    // decisions below.
    const std::string lastCompleted = progress != nullptr ? progress->lastCompletedLevel : std::string();
    const std::string current = progress != nullptr ? progress->currentLevel : std::string();
    const std::string lastUnlocked = progress != nullptr ? progress->lastUnlockedLevel : std::string();

    // The level just completed (J) and the level its completion unlocks (N).
    std::string justCompleted;
    std::string toUnlock;
    const bool lastCompletedIsMain = IsMainLevel(map, lastCompleted);
    // A completion is held back only when no level is under way and the following level is not
    // complete yet. With level 3 last completed and level 4 open, 3 is held back and 4 is to be
    // unlocked. If 4 is already complete, 3 was merely played again: both names stay empty and its
    // completion is replayed with the others. After the last main level there is no next, so only
    // the completion is held back.
    if (lastCompletedIsMain && current.empty()) {
        const SceneList* next = map->GetNextSceneList(map->GetSceneListFromName(lastCompleted));
        if (next == nullptr || progress == nullptr || !progress->IsLevelComplete(next->name)) {
            justCompleted = lastCompleted;
            if (next != nullptr) toUnlock = next->name;
        }
    }

    engine::Ref<LevelSelectMandalaButton> focus;
    engine::Ref<LevelSelectMandalaButton> toComplete;
    {
        // The scope ends with this block, before DoIntro is started, so the intro and the
        // held-back completion run in real time.
        FastForwardScope replay;
        Play(setUnsplitSequence);
        replay.Hold();
        // Every button is initialised before the first unlock or completion is replayed, since
        // those sequences may reach other buttons.
        for (const engine::Ref<LevelSelectMandalaButton>& ref : buttons) {
            LevelSelectMandalaButton* button = ref.Get();
            if (button == nullptr) continue;
            button->Init(this);
            Play(button->initSequence);
            replay.Hold();
        }

        if (!current.empty()) {
            // An unfinished main level is the one to come back to. For an unfinished side level
            // the last unlocked level stands in.
            const std::string& target = IsMainLevel(map, current) ? current : lastUnlocked;
            for (const engine::Ref<LevelSelectMandalaButton>& ref : buttons)
                if (ref.Get() != nullptr && LevelName(ref.Get()) == target) {
                    focus = ref;
                    break;
                }
        }

        for (std::size_t i = 0; i < buttons.size(); ++i) {
            // A bookmark may destroy a button; the list holds references.
            LevelSelectMandalaButton* button = buttons[i].Get();
            if (button == nullptr) continue;
            // A copy, because the sequences played below may destroy the button and the level its
            // name belongs to.
            const std::string name(LevelName(button));
            const bool completed = progress != nullptr && Contains(progress->completedLevels, name);
            // The last completed level gets the focus only if the unfinished level above did not
            // claim it.
            if (name == lastCompleted && !focus) focus = buttons[i];
            if (!justCompleted.empty() && name == justCompleted) toComplete = buttons[i];
            // Without a main level as the last completed one, the last unlocked level takes the
            // focus, even from an earlier choice.
            if (!lastCompletedIsMain && !lastUnlocked.empty() && name == lastUnlocked) focus = buttons[i];
            // Only the first button has its unlock played here, as no earlier button exists whose
            // completion could lead to it. Later ones are reached through
            // ScrollToAndUnlockNextLevel.
            if (i == 0 && name != toUnlock) {
                Play(button->unlockSequence);
                replay.Hold();
            }
            // The level just finished is left out here; DoIntro plays its completion after the
            // intro, and playing it here too would show the result early.
            if (completed && name != justCompleted) {
                Play(button->completeSequence);
                replay.Hold();
            }
        }

        // Starts from the first button and moves to the unlocked button with the highest level
        // number: with 1, 2 and 3 unlocked, the wheel is laid out up to 3. A side level has number
        // -1 and so never replaces a numbered one.
        lastLayoutButton = buttons.empty() ? engine::Ref<LevelSelectMandalaButton>() : buttons.front();
        const LevelSelectMandalaButton* afterSplit = afterSplitButton.Get();
        for (const engine::Ref<LevelSelectMandalaButton>& ref : buttons) {
            LevelSelectMandalaButton* button = ref.Get();
            if (button == nullptr || progress == nullptr ||
                !Contains(progress->unlockedLevels, std::string(LevelName(button))))
                continue;
            // The button after the split counts only once its unlock has been shown. That flag
            // starts false on each load and is set by a bookmark, so this loop has to follow the
            // replay.
            const bool shown = button != afterSplit || afterSplit->hasShownUnlock;
            if ((!lastLayoutButton || GetLevelNumber(lastLayoutButton.Get()) < GetLevelNumber(button)) &&
                shown)
                lastLayoutButton = ref;
        }
        // Layout and rotation limit come first and the centring last, so the focused face also
        // overrides any rotation left by unlocks replayed above.
        UpdateMaxRotation();
        if (LevelSelectMandalaButton* centred = focus.Get())
            if (const LevelSelectWheelFace* face = centred->face.Get()) wheelController.SetRotation(*face);
    }
    StartCoroutine(DoIntro(toComplete));
    if (const engine::Ref<QNCommon::GamerProfileButton> profile = QNCommon::GamerProfileButton::Instance())
        profile->Show();
}

// Takes a reference rather than a pointer because the button may be destroyed while the intro
// runs; it is looked up again after the wait.
engine::Routine LevelSelectMandalaController::DoIntro(
    engine::Ref<LevelSelectMandalaButton> buttonToComplete) {
    if (LevelSelectMandalaButton* button = buttonToComplete.Get()) {
        // The replay flag covers only this preparation. The scope closes before the co_yield
        // below, so it is not held across frames.
        FastForwardScope prepare;
        Play(button->prepareForCompleteSequence);
    }
    // Without an intro or a sequencer the routine goes straight on, so the completion and the
    // review check still happen.
    if (introSequence) {
        const engine::Ref<GameLogic::SequencerService> sequencer = GameLogic::SequencerService::Instance();
        if (sequencer) co_yield sequencer->RunBookmark(introSequence.Get());
    }
    if (LevelSelectMandalaButton* button = buttonToComplete.Get()) Play(button->completeSequence);
    ShowAppReview();
    _introDone = true;
}

// Runs after each intro, not just after the one that follows the third main level.
void LevelSelectMandalaController::ShowAppReview() {
    const LevelMap* map = Map();
    if (map == nullptr || !PlayerProgressService::IsValid()) return;
    int mainIndex = 0;
    for (const engine::Ref<SceneList>& ref : map->sceneLists) {
        const SceneList* list = ref.Get();
        if (list == nullptr || !map->IsPartOfMainGame(list)) continue;
        // Empty entries and side levels do not advance the index. For main, side, main, main the
        // main entries count 0, 1 and 2, so the fourth entry is the one checked.
        if (mainIndex++ != kReviewLevelIndex) continue;
        if (!PlayerProgressService::Instance()->IsLevelComplete(list->name)) return;
        QNCommon::AppReview::limitOnceADayForDebug = true;
        QNCommon::AppReview::RateAndReview(this, false);
        return;
    }
}

// A one-way latch: nothing here sets it back. Call it after all other checks, because a claim
// followed by an early return would block every later start from this controller.
bool LevelSelectMandalaController::ClaimLevelRequest(const char* operation) {
    if (_levelRequested) {
        D::Log("LevelSelect", "A level is already on its way:", operation, "ignored.");
        return false;
    }
    _levelRequested = true;
    return true;
}

void LevelSelectMandalaController::ResumeSelectedLevel() {
    LevelSelectMandalaButton* selected = _selectedButton.Get();
    SceneList* level = selected != nullptr ? selected->level.Get() : nullptr;
    if (level == nullptr) {
        D::Error("LevelSelect", "Resume with no selected level: nothing is started.", gameObject());
        return;
    }
    const engine::Ref<PlayerProgressService> progress = PlayerProgressService::Instance();
    // This has to come before the claim below: RestartSelectedLevel makes its own, which would be
    // refused if one were already taken.
    if (!progress || !progress->HasLevelProgress(level)) {
        // The resume menu can be forced open for a level that was never saved: start it afresh.
        RestartSelectedLevel();
        return;
    }
    const engine::Ref<GameFlowService> flow = GameFlowService::Instance();
    // The flow service is tested first, so its absence does not use up the claim.
    if (!flow || !ClaimLevelRequest("resume")) return;
    LevelFlowEvent(level->name, level->name + "_LevelSelect", LevelFlowEvent::EventType::Resume).PostEvent();
    flow->ResumeSceneList(level);
}

void LevelSelectMandalaController::RestartSelectedLevel() {
    LevelSelectMandalaButton* selected = _selectedButton.Get();
    SceneList* level = selected != nullptr ? selected->level.Get() : nullptr;
    if (level == nullptr) {
        D::Error("LevelSelect", "Start over with no selected level: nothing is started.", gameObject());
        return;
    }
    const engine::Ref<GameFlowService> flow = GameFlowService::Instance();
    if (!flow || !ClaimLevelRequest("start over")) return;
    // The event goes out only after the claim, so a second tap posts nothing.
    LevelFlowEvent(level->name, level->name + "_LevelSelect", LevelFlowEvent::EventType::StartOver)
        .PostEvent();
    flow->StartSceneList(level);
}

// Starts the level of the button passed in, whatever is selected, and posts no level flow event
// itself.
void LevelSelectMandalaController::LoadLevel(LevelSelectMandalaButton* button) {
    SceneList* level = button != nullptr ? button->level.Get() : nullptr;
    if (level == nullptr) {
        D::Error("LevelSelect", "Load with no level button or a button without a level: nothing is started.",
                 gameObject());
        return;
    }
    const engine::Ref<GameFlowService> flow = GameFlowService::Instance();
    if (!flow || !ClaimLevelRequest("load")) return;
    flow->StartSceneList(level);
}

void LevelSelectMandalaController::ScrollToAndUnlockNextLevel(LevelSelectMandalaButton* button,
                                                              float scrollTime) {
    if (button == nullptr) {
        D::Error("LevelSelect", "Scroll to the next level of no button: nothing unlocks.", gameObject());
        return;
    }
    LevelSelectMandalaButton* next = button->nextButton.Get();
    if (next == nullptr) {
        // The last level: nothing more to unlock, so nothing else hands the input back.
        if (InputService::IsValid()) InputService::Instance()->Enable();
        if (UIService* host = UIService::Instance()) host->EnableInput();
        return;
    }
    // During the replay the rotation and unlock must happen within this call. A coroutine could
    // finish after the replay scope has closed and would then play the unlock in real time.
    if (GameStart::FASTFORWARD) {
        if (const LevelSelectWheelFace* face = next->face.Get()) wheelController.SetRotation(*face);
        PlayUnlockSequenceForNextButton(button);
        return;
    }
    StartCoroutine(RunScrollToAndUnlockNextLevel(engine::Ref<LevelSelectMandalaButton>(button), scrollTime));
}

engine::Routine LevelSelectMandalaController::RunScrollToAndUnlockNextLevel(
    engine::Ref<LevelSelectMandalaButton> button, float scrollTime) {
    if (!button) co_return;
    co_yield ScrollToButton(button->nextButton.Get(), scrollTime);
    // The button is looked up again because it may have been destroyed during the scroll.
    if (LevelSelectMandalaButton* live = button.Get()) PlayUnlockSequenceForNextButton(live);
}

engine::Routine LevelSelectMandalaController::ScrollToButton(LevelSelectMandalaButton* button,
                                                             float scrollTime) {
    co_yield wheelController.ScrollToButton(button, scrollTime);
}

// Takes the button before the one being unlocked, which must not be null. The split is recognised
// by the button left behind, the reunion by the button arrived at; the split is tested first. The
// null test on next keeps an unset reunionButton from matching a missing next button.
void LevelSelectMandalaController::PlayUnlockSequenceForNextButton(LevelSelectMandalaButton* button) {
    LevelSelectMandalaButton* next = button->nextButton.Get();
    if (button == beforeSplitButton.Get())
        Play(splitSequence);
    else if (next != nullptr && next == reunionButton.Get())
        Play(reunionSequence);
    else if (next != nullptr)
        Play(next->unlockSequence);
}

void LevelSelectMandalaController::CompleteCurrentLevel() {
    // Lets the cheat work before the start step has filled the list.
    if (!_buttonsFound || buttons.empty()) FindButtons();
    if (buttons.empty()) return;
    const engine::Ref<PlayerProgressService> progress = PlayerProgressService::Instance();
    if (!progress) return;
    LevelSelectMandalaButton* target = nullptr;
    for (const engine::Ref<LevelSelectMandalaButton>& ref : buttons) {
        const std::string name(LevelName(ref.Get()));
        if (!name.empty() && Contains(progress->unlockedLevels, name) &&
            !Contains(progress->completedLevels, name)) {
            target = ref.Get();
            break;
        }
    }
    // With every unlocked level complete, the first button is used instead.
    if (target == nullptr) target = buttons.front().Get();
    if (target == nullptr || target->level.Get() == nullptr) {
        D::Error("LevelSelect", "The level to complete has no button or no level: nothing is completed.",
                 gameObject());
        return;
    }
    const LevelMap* map = Map();
    const SceneList* next = map != nullptr ? map->GetNextSceneList(target->level.Get()) : nullptr;
    // CompleteUpToLevel is given the level after the target, CompleteLevel the target itself, for
    // when no level follows or there is no map.
    if (next != nullptr)
        progress->CompleteUpToLevel(next);
    else
        progress->CompleteLevel(target->level.Get());
    // Comes last, so that the reloaded screen is built from the progress just changed.
    if (const engine::Ref<GameFlowService> flow = GameFlowService::Instance()) flow->ReloadFrontEndForDebug();
}

// Stores the new layout end first, since UpdateMaxRotation lays the wheel out from
// lastLayoutButton.
void LevelSelectMandalaController::LayoutAfterSplit() {
    lastLayoutButton = afterSplitButton;
    UpdateMaxRotation();
}

void LevelSelectMandalaController::UpdateMaxRotation() {
    if (!_buttonsFound || buttons.empty()) return;
    // The layout runs first, so the loop below compares face indices as they stand after the
    // arrangement.
    LayoutToButton(lastLayoutButton.Get());
    const engine::Ref<PlayerProgressService> progress = PlayerProgressService::Instance();
    LevelSelectMandalaButton* best = buttons.front().Get();
    for (const engine::Ref<LevelSelectMandalaButton>& ref : buttons) {
        LevelSelectMandalaButton* button = ref.Get();
        if (button == nullptr || button->face.Get() == nullptr || !progress ||
            !Contains(progress->unlockedLevels, std::string(LevelName(button))))
            continue;
        // Keeps the unlocked button with the highest face index: for unlocked faces 0, 1 and 4 the
        // limit is face 4. Without progress the first button sets it.
        if (best == nullptr || best->face.Get() == nullptr || best->face->faceIndex < button->face->faceIndex)
            best = button;
    }
    if (best != nullptr && best->face.Get() != nullptr) wheelController.SetMaxRotation(*best->face);
}

// Splits the faces at the button's level number. Faces with a higher number go behind the blank
// end faces; all others, including faces without a button, stay in front. A null button has number
// -1, which sends every main level behind the blanks.
void LevelSelectMandalaController::LayoutToButton(LevelSelectMandalaButton* button) {
    const int levelNumber = GetLevelNumber(button);
    LevelSelectWheelController::FaceList before;
    LevelSelectWheelController::FaceList after;
    auto visit = [&](const engine::Ref<LevelSelectWheelFace>& face) {
        const LevelSelectMandalaButton* owner = GetButtonForFace(face.Get());
        (owner != nullptr && levelNumber < GetLevelNumber(owner) ? after : before).push_back(face);
    };
    const LevelSelectWheelController& wheel = wheelController;
    for (const auto& face : wheel.beforeSplitFaces) visit(face);
    // The two branches are interleaved, right before left: R0, L0, R1, L1.
    for (std::size_t i = 0; i < wheel.rightSplitFaces.size(); ++i) {
        visit(wheel.rightSplitFaces[i]);
        if (i < wheel.leftSplitFaces.size()) visit(wheel.leftSplitFaces[i]);
    }
    for (const auto& face : wheel.afterSplitFaces) visit(face);
    // The blanks mark the end of the reachable part. Laid out to level 2 of 4, the order is 1, 2,
    // blanks, 3, 4.
    before.insert(before.end(), wheel.endBlankFaces.begin(), wheel.endBlankFaces.end());
    before.insert(before.end(), after.begin(), after.end());
    wheelController.ArrangeFaces(before);
}

// Fills the button list on demand, so a layout can be asked for before Start. Null means that no
// button stands on the face.
LevelSelectMandalaButton* LevelSelectMandalaController::GetButtonForFace(LevelSelectWheelFace* face) {
    if (!_buttonsFound || buttons.empty()) FindButtons();
    if (face == nullptr) return nullptr;
    for (const engine::Ref<LevelSelectMandalaButton>& ref : buttons)
        if (LevelSelectMandalaButton* button = ref.Get(); button != nullptr && button->face.Get() == face)
            return button;
    return nullptr;
}

// The -1 for no map, no button or no level sorts below every main level, and the comparisons in
// Start and LayoutToButton depend on that.
int LevelSelectMandalaController::GetLevelNumber(const LevelSelectMandalaButton* button) const {
    const LevelMap* map = Map();
    const std::string_view name = LevelName(button);
    if (map == nullptr || name.empty()) return -1;
    return map->GetSceneNumberFromName(name);
}

void LevelSelectMandalaController::HidePlenvoProfileButton() {
    if (const engine::Ref<QNCommon::GamerProfileButton> profile = QNCommon::GamerProfileButton::Instance())
        profile->Hide();
}

// The strings are separate from the C++ names, so renaming a member does not rename its registered
// entry. The private flags are not registered.
void LevelSelectMandalaController::RegisterType(engine::TypeBuilder<LevelSelectMandalaController>& builder) {
    using C = LevelSelectMandalaController;
    builder.Field("wheelController", &C::wheelController)
        .Field("introSequence", &C::introSequence)
        .Field("endingSequence", &C::endingSequence)
        .Field("setUnsplitSequence", &C::setUnsplitSequence)
        .Field("splitSequence", &C::splitSequence)
        .Field("reunionSequence", &C::reunionSequence)
        .Field("beforeSplitButton", &C::beforeSplitButton)
        .Field("afterSplitButton", &C::afterSplitButton)
        .Field("reunionButton", &C::reunionButton)
        .Field("showResumeMenu", &C::showResumeMenu)
        .Field("shouldResumeLevels", &C::shouldResumeLevels)
        .Field("forceProgress", &C::forceProgress)
        .Field("forceCurrentLevel", &C::forceCurrentLevel)
        .Field("forceProgressToLevel", &C::forceProgressToLevel)
        .Field("customLayoutButton", &C::customLayoutButton)
        .Field("buttons", &C::buttons)
        .Field("lastLayoutButton", &C::lastLayoutButton)
        .Property("selectedButton", &C::selectedButton)
        .Method("set_selectedButton", &C::set_selectedButton, {"value"})
        .Method("ResumeSelectedLevel", &C::ResumeSelectedLevel)
        .Method("RestartSelectedLevel", &C::RestartSelectedLevel)
        .Method("LoadLevel", &C::LoadLevel, {"button"})
        .Method("ScrollToAndUnlockNextLevel", &C::ScrollToAndUnlockNextLevel, {"button", "scrollTime"})
        .Method("CompleteCurrentLevel", &C::CompleteCurrentLevel)
        .Method("LayOutRotatorBeforeSplit", &C::LayOutRotatorBeforeSplit)
        .Method("LayOutRotatorAfterSplit", &C::LayOutRotatorAfterSplit)
        .Method("LayOutRotatorInALine", &C::LayOutRotatorInALine)
        .Method("LayoutAfterSplit", &C::LayoutAfterSplit)
        .Method("UpdateMaxRotation", &C::UpdateMaxRotation)
        .Method("LayoutToButton", &C::LayoutToButton, {"button"})
        .Method("GetButtonForFace", &C::GetButtonForFace, {"face"})
        .Method("GetLevelNumber", &C::GetLevelNumber, {"button"})
        .Method("HidePlenvoProfileButton", &C::HidePlenvoProfileButton)
        .Method("ShowAppReview", &C::ShowAppReview)
        .Method("ScrollToButton", &C::ScrollToButton, {"button", "scrollTime"});
}
