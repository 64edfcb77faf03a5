/*
 * Runs the level select screen from its opening under a black overlay to the fade into a chosen
 * level. Start locks the input, gathers the buttons and has them set their state, then
 * StartSequence reads the progress and decides where the view goes. Scrolling follows one path:
 * CentredContentY gives the target, and ScrollToButton either jumps there or glides through
 * LerpToButton, depending on GameStart::FASTFORWARD. Taps on the buttons come back through
 * StartLevel or ShowResumeUI, and entering a level ends in GoIntoLevelFade. The slots _buttonA and
 * _buttonB decide which dioramas are active.
 */
#include "game/front-end/scroll-select/level_select_controller_neu.h"

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/object_search.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "game/flow/boot/fast_forward_scope.h"
#include "game/flow/boot/game_start.h"
#include "game/flow/level/game_flow_service.h"
#include "game/flow/map/level_map.h"
#include "game/flow/map/scene_list.h"
#include "game/flow/progress/player_progress_service.h"
#include "game/foundation/input/input_service.h"
#include "game/foundation/sound/audio_event_manager.h"
#include "game/front-end/host/ui_service.h"
#include "game/front-end/scroll-select/menu_button_neu.h"
#include "game/logic/bookmark.h"
#include "game/logic/sequencer_service.h"
#include "game/world/camera/camera_service.h"
#include "game/world/nav/nav_input.h"
#include "tavik-common/core/Console/d.h"

namespace {

constexpr engine::Color kOpaqueBlack(0.0f, 0.0f, 0.0f, 1.0f);
constexpr engine::Color kTransparentBlack(0.0f, 0.0f, 0.0f, 0.0f);

// Coroutines look the host up again after a yield instead of keeping the pointer. A missing host
// is reported for the step that wanted it, and the callers skip that step, so the screen still
// works without fades.
UIService* Host(const char* operation, engine::GameObject* context) {
    UIService* host = UIService::Instance();
    if (host == nullptr) D::Error("LevelSelect", "No UI host in the scene for", operation, context);
    return host;
}

void SetWorldInput(bool on) {
    if (!InputService::IsValid()) return;  // the scene's set-up says so once, through the service
    if (on)
        InputService::Instance()->Enable();
    else
        InputService::Instance()->Disable();
}

// Null without a flow service or without a map; the callers then treat the level as one that has
// no cutscene.
const LevelMap* Map() {
    const engine::Ref<GameFlowService> flow = GameFlowService::Instance();
    return flow ? flow->levelMap.Get() : nullptr;
}

}  // namespace

// Searches the scene only while nothing is cached, so a caller that comes before Awake still gets
// the controller.
LevelSelectControllerNeu* LevelSelectControllerNeu::Instance() {
    if (!_instance)
        _instance =
            engine::Ref<LevelSelectControllerNeu>(engine::FindObjectOfType<LevelSelectControllerNeu>());
    return _instance.Get();
}

// The first controller stays: a second one does not replace a cached instance.
void LevelSelectControllerNeu::Awake() {
    if (!_instance) _instance = engine::Ref<LevelSelectControllerNeu>(this);
}

// The cache is cleared only if it holds this very controller, so destroying a second one leaves
// the first reachable.
void LevelSelectControllerNeu::OnDestroy() {
    AudioEventManager::PostEvent(audioEvents.AudioBedStopEvent, gameObject());
    if (_instance.SameAs(engine::Ref<LevelSelectControllerNeu>(this))) _instance = {};
}

// Input is locked first and the overlay turned black before the buttons change, so the set-up is
// neither tapped nor seen. The button list must be filled before StartSequence runs, because its
// lookups by level name search that list.
void LevelSelectControllerNeu::Start() {
    SetWorldInput(false);
    if (!InputService::IsValid())
        D::Error("LevelSelect", "No input service in the scene: world input cannot be locked.", gameObject());
    if (NavInput* nav = NavInput::Instance()) nav->DisableNavInput();
    UIService* host = Host("the screen's start", gameObject());
    if (host != nullptr) host->DisableInput();
    {
        FastForwardScope replay;
        if (host != nullptr) host->SetOverlayColor(kOpaqueBlack);
        _menuButtons.clear();
        if (engine::Transform* container = buttons.levelButtonsContainer.Get())
            for (MenuButtonNeu* button :
                 container->gameObject()->GetComponentsInChildren<MenuButtonNeu>(true))
                _menuButtons.emplace_back(button);
        else
            D::Error("LevelSelect", "No level buttons container: the screen shows no buttons.", gameObject());
        if (engine::Transform* panel = resumeLevelPanel.Get())
            _resumeLevelCanvasGroup = panel->gameObject()->GetComponent<engine::CanvasGroup>();
        // Init plays the closed iris and the visuals of the level's state, which is why it runs
        // inside the replay scope. References whose button is gone are skipped.
        for (const engine::Ref<MenuButtonNeu>& button : _menuButtons)
            if (MenuButtonNeu* live = button.Get()) live->Init(this);
    }
    StartCoroutine(StartSequence());
}

// Picks a road from three names. A current level wins; without one, an empty unlocked name leads
// back to the completed level; otherwise the new level is presented. With current empty, completed
// "A" and unlocked "B", the view opens on A and moves on to B, unless B has an unlock cutscene.
// Without a progress service the three names stay empty and the second road is taken.
engine::Routine LevelSelectControllerNeu::StartSequence() {
    // ScrollToButton tests this flag: left on, the move to a new level would be a jump that does
    // not open the button.
    GameStart::FASTFORWARD = false;
    FastForwardCutscenes();
    CloseOpenLevelButtons();
    if (UIService* host = Host("the start sequence", gameObject())) host->DisableInput();

    // Copies, because completed is still needed after the fade has yielded, when the progress may
    // have changed.
    std::string current;
    std::string unlocked;
    std::string completed;
    if (PlayerProgressService::IsValid()) {
        const PlayerProgressService& progress = *PlayerProgressService::Instance();
        current = progress.currentLevel;
        unlocked = progress.lastUnlockedLevel;
        completed = progress.lastCompletedLevel;
    }
    const float fadeIn = fadeSettings.intoLevelSelectTime;

    if (!current.empty()) {
        // FastForwardCutscenes goes through the completed levels only, so the unlock cutscene of a
        // level still in progress is brought to its end here.
        if (unlocked == current) FastForwardCutscene(current);
        ScrollFocusOnLevel(current);
        // Must follow ScrollFocusOnLevel, whose jump ends by turning scrolling on. The player then
        // cannot drag the view away during the fade.
        SetVerticalScrolling(false);
        if (UIService* host = Host("the fade from black", gameObject()))
            co_yield host->RunFade(kOpaqueBlack, kTransparentBlack, fadeIn);
        SetWorldInput(true);
        if (UIService* host = Host("the end of the start sequence", gameObject())) host->EnableInput();
        SetVerticalScrolling(true);
        co_yield nullptr;
        co_return;
    }
    // Nothing new to present: the view rests on the last completed level. If that name is empty
    // too and matches no button, the content stays where it is and the fade still runs.
    if (unlocked.empty()) {
        ScrollFocusOnLevel(completed);
        if (UIService* host = Host("the fade from black", gameObject()))
            co_yield host->RunFade(kOpaqueBlack, kTransparentBlack, fadeIn);
        SetWorldInput(true);
        if (UIService* host = Host("the end of the start sequence", gameObject())) host->EnableInput();
        co_yield nullptr;
        co_return;
    }

    // A level newly unlocked: its cutscene takes the screen over, or the view moves on to it.
    const LevelMap* map = Map();
    SceneList* unlockedList = map != nullptr ? map->GetSceneListFromName(unlocked) : nullptr;
    // This road runs no fade and turns no input back on here; both are left to what the cutscene
    // does.
    if (HasCutsceneForUnlockingLevel(unlockedList)) {
        PlayCutscene(unlockedList);
        co_yield nullptr;
        co_return;
    }
    // Held as a reference and fetched anew after each yield, since the button may be gone by then.
    engine::Ref<MenuButtonNeu> next(GetButtonForLevel(unlocked));
    // Init has already given an unlocked level its new visuals. Showing it locked again lets the
    // player see the change to Unplayed once the scroll has arrived.
    if (MenuButtonNeu* button = next.Get()) button->SetVisualState(MenuButtonNeu::LevelState::Locked);
    ScrollFocusOnLevel(completed);
    if (UIService* host = Host("the fade from black", gameObject()))
        co_yield host->RunFade(kOpaqueBlack, kTransparentBlack, fadeIn);
    // ScrollFocusOnLevel opened this button, so it is closed before the view leaves it;
    // ScrollToButton opens the next one on arrival.
    if (MenuButtonNeu* from = GetButtonForLevel(completed)) from->Close();
    if (MenuButtonNeu* button = next.Get()) co_yield ScrollToButton(button, true);
    if (MenuButtonNeu* button = next.Get()) button->SetVisualState(MenuButtonNeu::LevelState::Unplayed);
    // World input stays off on this road: the level buttons are UI controls.
    if (UIService* host = Host("the end of the start sequence", gameObject())) host->EnableInput();
    co_yield nullptr;
}

// The list is wrapped in a reference because the coroutine uses it only after the fade.
void LevelSelectControllerNeu::StartLevel(SceneList* list) {
    StartCoroutine(GoIntoLevelFade(engine::Ref<SceneList>(list), false));
}

// The test comes before the assignment, so a call ignored during a fade does not swap the level
// that ResumeLevel and StartOverLevel will use.
void LevelSelectControllerNeu::ShowResumeUI(SceneList* list) {
    if (_isResumeUIFading) return;
    _resumeUISceneList = list;
    StartCoroutine(FadeResumeUI(true));
}

// Enters the level last stored by ShowResumeUI; StartOverLevel uses the same one and differs only
// in the resuming flag.
void LevelSelectControllerNeu::ResumeLevel() {
    StartCoroutine(GoIntoLevelFade(_resumeUISceneList, true));
}

void LevelSelectControllerNeu::StartOverLevel() {
    StartCoroutine(GoIntoLevelFade(_resumeUISceneList, false));
}

void LevelSelectControllerNeu::CancelResume() {
    if (_isResumeUIFading) return;
    StartCoroutine(FadeResumeUI(false));
}

// Both ways into a level, fresh or resumed, end here. Host input goes off before the first yield,
// so no second button is tapped while the screen darkens, and the level is handed to the flow
// service only once the fade has ended.
engine::Routine LevelSelectControllerNeu::GoIntoLevelFade(engine::Ref<SceneList> sceneList, bool resuming) {
    AudioEventManager::PostEvent(audioEvents.AudioButtonStart, gameObject());
    if (UIService* host = Host("the fade into a level", gameObject())) host->DisableInput();
    // Started beside the fade to black and not waited for. With the default times the panel takes
    // 0.6 seconds and the fade 1 second. A level started directly from its button has no panel
    // open and skips this.
    if (engine::Transform* panel = resumeLevelPanel.Get())
        if (panel->gameObject()->activeInHierarchy()) StartCoroutine(FadeResumeUI(false));
    if (UIService* host = Host("the fade into a level", gameObject()))
        co_yield host->RunFade(kTransparentBlack, kOpaqueBlack, fadeSettings.intoLevelTime);
    // Fetched after the fade, not before, so a service that went away meanwhile is noticed.
    // Without one the routine ends with the screen still black.
    const engine::Ref<GameFlowService> flow = GameFlowService::Instance();
    if (!flow) co_return;
    if (resuming)
        flow->ResumeSceneList(sceneList.Get());
    else
        flow->StartSceneList(sceneList.Get());
}

// Moves the panel's alpha in step with the time passed. With a duration of 0.6, 0.15 seconds in
// gives shown = 0.25, so the alpha is 0.25 on the way in and 0.75 on the way out. Without a canvas
// group the panel simply appears at the start or vanishes at the end. World input is off from the
// start of the fade in until the end of the fade out.
engine::Routine LevelSelectControllerNeu::FadeResumeUI(bool in) {
    // Set before the first yield and cleared after the last, so ShowResumeUI and CancelResume are
    // refused for the whole fade.
    _isResumeUIFading = true;
    engine::GameObject* panel = resumeLevelPanel ? resumeLevelPanel->gameObject() : nullptr;
    if (in) {
        if (panel != nullptr) panel->SetActive(true);
        // In the same step as the activation, so the panel is not drawn at the alpha left from its
        // last use.
        if (engine::CanvasGroup* group = _resumeLevelCanvasGroup.Get()) group->SetAlpha(0.0f);
        SetWorldInput(false);
    } else if (engine::CanvasGroup* group = _resumeLevelCanvasGroup.Get()) {
        group->SetAlpha(1.0f);
    }
    const float duration = fadeSettings.intoResumeUITime;
    _timeInFade = 0.0f;
    while (_timeInFade < duration) {
        _timeInFade += engine::Time::deltaTime();
        const float shown = engine::Mathf::Clamp01(_timeInFade / duration);
        if (engine::CanvasGroup* group = _resumeLevelCanvasGroup.Get())
            group->SetAlpha(in ? shown : 1.0f - shown);
        co_yield nullptr;
    }
    if (!in) {
        // Deactivated only after the last alpha step; earlier, the fade out would not be seen.
        if (resumeLevelPanel) resumeLevelPanel->gameObject()->SetActive(false);
        SetWorldInput(true);
    }
    _isResumeUIFading = false;
}

// Buttons already closed are passed over, so their closing sequences do not play again.
void LevelSelectControllerNeu::CloseOpenLevelButtons() {
    for (const engine::Ref<MenuButtonNeu>& ref : _menuButtons)
        if (MenuButtonNeu* button = ref.Get();
            button != nullptr && button->buttonState() == MenuButtonNeu::ButtonState::Open)
            button->Close();
}

// Compares the names of the scene lists, not the label shown on the button. Buttons without a
// scene list are skipped, and of two buttons with the same name the earlier in the list wins.
MenuButtonNeu* LevelSelectControllerNeu::GetButtonForLevel(std::string_view levelName) const {
    for (const engine::Ref<MenuButtonNeu>& ref : _menuButtons) {
        MenuButtonNeu* button = ref.Get();
        if (button != nullptr && button->sceneList && button->sceneList->name == levelName) return button;
    }
    return nullptr;
}

// Completes within the call, with no frame in between. An empty name without a button is a normal
// case and stays silent; an unknown name is reported.
void LevelSelectControllerNeu::ScrollFocusOnLevel(std::string_view levelName) {
    FastForwardScope replay;
    MenuButtonNeu* button = GetButtonForLevel(levelName);
    if (button == nullptr) {
        if (!levelName.empty())
            D::Error("LevelSelect", "No level button for", std::string(levelName), "- nothing to scroll to.",
                     gameObject());
        return;
    }
    // Driven by hand instead of through StartCoroutine, so that the routine runs to its end while
    // the replay scope is still alive.
    engine::Routine jump = ScrollToButton(button, true);
    while (jump.MoveNext()) {
    }
    // Repeated here because ScrollToButton may stop early when the scroll settings are incomplete,
    // and its jump leaves the button closed whatever openButton says.
    SetIconCameraA(button);
    button->Open();
}

// The button's position is taken in the content's own space, so the result does not depend on how
// far the view is scrolled now. With a reference height of 1080 and a button at y = -1500 the
// result is -540 + 1500 = 960, which brings the button to -540, half a view down. The content must
// be set, which both callers check first. The result is not clamped to the ends of the content.
float LevelSelectControllerNeu::CentredContentY(const MenuButtonNeu* menuButton) const {
    const engine::RectTransform* content = scrollSettings.contentRectTransform.Get();
    const float y = content->transform()->InverseTransformPoint(menuButton->transform()->position()).y;
    const engine::CanvasScaler* scaler = scrollSettings.canvasScaler.Get();
    const float referenceHeight = scaler != nullptr ? scaler->referenceResolution.y : 0.0f;
    return -0.5f * referenceHeight - y;
}

void LevelSelectControllerNeu::SetVerticalScrolling(bool on) {
    if (engine::ScrollRect* scroll = scrollSettings.scrollRect.Get()) scroll->vertical = on;
}

// Sets x to 0 as well, so a sideways offset of the content is lost.
void LevelSelectControllerNeu::SetContentY(float y) {
    if (engine::RectTransform* content = scrollSettings.contentRectTransform.Get())
        content->SetAnchoredPosition(engine::Vector2(0.0f, y));
}

// With openButton false, a gliding scroll neither opens the button nor moves icon camera A to it;
// the jump under the replay flag moves the camera in either case.
engine::Routine LevelSelectControllerNeu::ScrollToButton(MenuButtonNeu* menuButton, bool openButton) {
    if (menuButton == nullptr) co_return;
    // Tested before scrolling is turned off, so this exit leaves it as it was. Past this point the
    // jump or LerpToButton turns it back on.
    if (!scrollSettings.contentRectTransform || !scrollSettings.canvasScaler) {
        D::Error("LevelSelect", "The scroll settings lack the content or the canvas scaler: nothing scrolls.",
                 gameObject());
        co_return;
    }
    // The raw pointer must not be used after the yield below; the reference tells whether the
    // button still exists.
    const engine::Ref<MenuButtonNeu> button(menuButton);
    // Keeps the player's drag from working against the automatic movement.
    SetVerticalScrolling(false);
    const float endY = CentredContentY(menuButton);
    if (GameStart::FASTFORWARD) {
        SetContentY(endY);
        SetVerticalScrolling(true);
        SetIconCameraA(menuButton);
        co_return;
    }
    co_yield LerpToButton(scrollSettings.contentRectTransform->anchoredPosition().y, endY);
    if (openButton && button) {
        SetIconCameraA(button.Get());
        button->Open();
    }
}

// The curve turns the share of time passed into the share of the way. From 200 to 1000, a curve
// value of 0.25 puts the content at 400. The value is clamped, so a curve that overshoots cannot
// carry the content past either end.
engine::Routine LevelSelectControllerNeu::LerpToButton(float startY, float endY) {
    const float duration = scrollSettings.moveToLevelSpeed;
    _timeInScrollLerp = 0.0f;
    while (_timeInScrollLerp < duration) {
        _timeInScrollLerp += engine::Time::deltaTime();
        const float f =
            engine::Mathf::Clamp01(scrollSettings.scrollCurve.Evaluate(_timeInScrollLerp / duration));
        // The last step lands exactly on the end, whatever the curve's rounding.
        SetContentY(_timeInScrollLerp >= duration ? endY : startY + f * (endY - startY));
        co_yield nullptr;
    }
    // A duration of 0 or less runs no step: the content still lands.
    SetContentY(endY);
    SetVerticalScrolling(true);
}

// An immediate jump that ignores the replay flag, opens nothing and leaves the icon cameras alone.
// Missing settings are passed over silently, unlike in ScrollToButton, and scrolling is on
// afterwards whatever it was before.
void LevelSelectControllerNeu::FrameButton(MenuButtonNeu* menuButton) {
    if (menuButton == nullptr || !scrollSettings.contentRectTransform || !scrollSettings.canvasScaler) return;
    SetVerticalScrolling(false);
    SetContentY(CentredContentY(menuButton));
    SetVerticalScrolling(true);
}

// The slot is written first because HideDiroamas compares against it; in the other order the new
// button's diorama would be switched off. A null button empties the slot and leaves the camera
// where it is.
void LevelSelectControllerNeu::SetIconCameraA(MenuButtonNeu* menuButton) {
    _buttonA = menuButton;
    SetIconCamera(menuButton, iconCameraA.Get());
    HideDiroamas();
}

void LevelSelectControllerNeu::SetIconCameraB(MenuButtonNeu* menuButton) {
    _buttonB = menuButton;
    SetIconCamera(menuButton, iconCameraB.Get());
    HideDiroamas();
}

// Shows a diorama in the button by moving the camera to it and giving the icon the texture that
// camera draws into. If a part is missing, neither the camera nor the icon changes.
void LevelSelectControllerNeu::SetIconCamera(MenuButtonNeu* menuButton, engine::Camera* iconCamera) {
    if (iconCamera == nullptr || menuButton == nullptr) return;
    engine::GameObject* container = menuButton->iconDioramaContainer.Get();
    engine::RawImage* icon = menuButton->iconImage.Get();
    if (container == nullptr || icon == nullptr || !icon->texture) return;
    auto* target = dynamic_cast<engine::Texture*>(iconCamera->targetTexture.Get());
    if (target == nullptr) return;  // a camera drawing to the screen has nothing to show in an icon
    // Only the position is set, so the camera's own rotation must already look along (1, -1, 1). A
    // container at (10, 0, 5) puts the camera at (-90, 100, -95).
    iconCamera->transform()->SetPosition(
        container->transform()->position() +
        engine::Vector3(-kIconCameraOffset, kIconCameraOffset, -kIconCameraOffset));
    icon->texture = target;
}

// Also switches dioramas on: one that was hidden becomes active as soon as its button is in slot A
// or B.
void LevelSelectControllerNeu::HideDiroamas() {
    for (const engine::Ref<MenuButtonNeu>& ref : _menuButtons) {
        MenuButtonNeu* button = ref.Get();
        if (button == nullptr) continue;
        if (engine::GameObject* container = button->iconDioramaContainer.Get())
            container->SetActive(_buttonA.SameAs(ref) || _buttonB.SameAs(ref));
    }
}

// Compares the scene list objects, not their names. Null gives false, so callers can pass on a
// failed map lookup untested.
bool LevelSelectControllerNeu::HasCutsceneForUnlockingLevel(const SceneList* level) const {
    if (level == nullptr) return false;
    for (const BookmarkToLevel& entry : cutscenes.cutscenes)
        if (entry.level.Get() == level) return true;
    return false;
}

// Does not stop at the first match: a level with two entries has both bookmarks played, in the
// order of the list.
void LevelSelectControllerNeu::PlayCutscene(const SceneList* level) {
    if (level == nullptr) return;
    for (const BookmarkToLevel& entry : cutscenes.cutscenes)
        if (entry.level.Get() == level) GameLogic::SequencerService::PlayOnLiveService(entry.bookmark.Get());
}

void LevelSelectControllerNeu::FastForwardCutscenes() {
    if (!PlayerProgressService::IsValid()) return;
    // A copy: a cutscene's nodes may change the progress lists.
    const std::vector<std::string> completed = PlayerProgressService::Instance()->completedLevels;
    for (const std::string& name : completed) FastForwardCutscene(name);
}

// Silent for a name the map does not know or a level without a cutscene.
void LevelSelectControllerNeu::FastForwardCutscene(std::string_view levelName) {
    FastForwardScope replay;
    const LevelMap* map = Map();
    const SceneList* level = map != nullptr ? map->GetSceneListFromName(levelName) : nullptr;
    if (!HasCutsceneForUnlockingLevel(level)) return;
    PlayCutscene(level);
    // Runs the sequencer once while the replay scope is still alive; left to a later update, the
    // bookmark would be processed after the flag's scope had ended.
    if (GameLogic::SequencerService::IsValid()) GameLogic::SequencerService::Instance()->UpdateSequencer();
}

// Blends the background of the camera that is current at the call and stays with that camera even
// if another becomes current. The arguments are taken by value because the coroutine outlives the
// call.
engine::Routine LevelSelectControllerNeu::GoToBackgroundColorCoroutine(
    engine::Color color, float duration, engine::AnimationCurve animationCurve) {
    engine::Camera* found =
        CameraService::IsValid() ? CameraService::Instance()->GetCurrentCamera() : nullptr;
    if (found == nullptr) {
        D::Error("LevelSelect", "No current camera to colour the background of.", gameObject());
        co_return;
    }
    const engine::Ref<engine::Camera> camera(found);
    const engine::Color start = found->backgroundColor;
    // From 1 up the target is returned as it is, free of rounding. The captured references stay
    // valid over the yields because the variables live in the coroutine's frame.
    auto blend = [&](float f) { return f >= 1.0f ? color : start + (color - start) * f; };
    float remaining = duration;
    while (remaining > 0.0f) {
        remaining -= engine::Time::deltaTime();
        // Counts down, so the share of time is 1 - remaining / duration: with 0.5 of 2 seconds
        // left the curve is read at 0.75. A curve that ends at 0 leads back to the starting
        // colour.
        const float f = engine::Mathf::Clamp01(animationCurve.Evaluate(1.0f - remaining / duration));
        if (camera) camera->backgroundColor = blend(f);
        co_yield nullptr;
    }
    // A duration of 0 or less runs no step: the colour still lands on the curve's end.
    if (camera) camera->backgroundColor = blend(engine::Mathf::Clamp01(animationCurve.Evaluate(1.0f)));
}

// The names are plain strings, so renaming a member does not change them, and the parameter names
// must follow the order of the declaration.
void LevelSelectControllerNeu::RegisterType(engine::TypeBuilder<LevelSelectControllerNeu>& builder) {
    builder.Field("audioEvents", &LevelSelectControllerNeu::audioEvents)
        .Field("buttons", &LevelSelectControllerNeu::buttons)
        .Field("fadeSettings", &LevelSelectControllerNeu::fadeSettings)
        .Field("scrollSettings", &LevelSelectControllerNeu::scrollSettings)
        .Field("cutscenes", &LevelSelectControllerNeu::cutscenes)
        .Field("resumeLevelPanel", &LevelSelectControllerNeu::resumeLevelPanel)
        .Field("iconCameraA", &LevelSelectControllerNeu::iconCameraA)
        .Field("iconCameraB", &LevelSelectControllerNeu::iconCameraB)
        .Method("StartLevel", &LevelSelectControllerNeu::StartLevel, {"list"})
        .Method("ShowResumeUI", &LevelSelectControllerNeu::ShowResumeUI, {"list"})
        .Method("ResumeLevel", &LevelSelectControllerNeu::ResumeLevel)
        .Method("StartOverLevel", &LevelSelectControllerNeu::StartOverLevel)
        .Method("CancelResume", &LevelSelectControllerNeu::CancelResume)
        .Method("CloseOpenLevelButtons", &LevelSelectControllerNeu::CloseOpenLevelButtons)
        .Method("ScrollFocusOnLevel", &LevelSelectControllerNeu::ScrollFocusOnLevel, {"levelName"})
        .Method("ScrollToButton", &LevelSelectControllerNeu::ScrollToButton, {"menuButton", "openButton"})
        .Method("FrameButton", &LevelSelectControllerNeu::FrameButton, {"menuButton"})
        .Method("SetIconCameraA", &LevelSelectControllerNeu::SetIconCameraA, {"menuButton"})
        .Method("SetIconCameraB", &LevelSelectControllerNeu::SetIconCameraB, {"menuButton"})
        .Method("HideDiroamas", &LevelSelectControllerNeu::HideDiroamas)
        .Method("PlayCutscene", &LevelSelectControllerNeu::PlayCutscene, {"level"})
        .Method("GoToBackgroundColorCoroutine", &LevelSelectControllerNeu::GoToBackgroundColorCoroutine,
                {"color", "duration", "animationCurve"});
}
