/*
 * Runs the login screen as a conversation with the platform wrapper. A button press disables the
 * buttons and sends a request; the answer arrives in LoginDelegate, or a wakeup in WakeupDelegate,
 * and leads to a retry, a message dialog or ContinueToGame. Update supplies the timing: a timeout
 * for the visible toast, another for a request without one, and the short pause after a successful
 * login. The static members outlive the screen, so a later instance skips the platform's
 * initialization and still knows the last platform chosen.
 */
#include "game/editions/china/china_splash.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/io/player_prefs.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/editions/pirsk/platform/zq_platform.h"
#include "game/flow/level/game_flow_service.h"
#include "game/flow/level/scene_loader.h"
#include "game/flow/map/level_map.h"
#include "game/flow/map/scene_list.h"
#include "game/flow/progress/player_progress_service.h"
#include "game/foundation/sound/audio_event_manager.h"
#include "game/foundation/text/game_text_service.h"
#include "game/logic/bookmark.h"
#include "game/logic/sequencer_service.h"
#include "tavik-common/core/Console/d.h"

using Pirsk::eFlag;
using Pirsk::ePlatform;

namespace {

// Null both when there is no flow service and when it has no level map, so callers test once.
const LevelMap* CurrentLevelMap() {
    const engine::Ref<GameFlowService> flow = GameFlowService::Instance();
    return flow ? flow->levelMap.Get() : nullptr;
}

}  // namespace

// With the platform back at guest, a retry before any login button is pressed asks for a guest
// login.
void ChinaSplash::ResetStatics() {
    firstInitPirsk = false;
    wakeupNotify = false;
    lastPlatform = static_cast<int>(ePlatform::ePlatform_Guest);
}

void ChinaSplash::Awake() {
    // The screen can be opened again through ShowLogin, so the flag keeps initialization to once
    // per process until an engine reset.
    if (!firstInitPirsk) {
        firstInitPirsk = true;
        Pirsk::ZQPlatform::Instance().Init();
    }
    Pirsk::PirskEvent& events = Pirsk::PirskEvent::Instance();
    _loginHandle = events.LoginEvent.Add([this](const Pirsk::LoginRet& ret) { LoginDelegate(ret); });
    _wakeupHandle = events.WakeupEvent.Add([this](const Pirsk::WakeupRet& ret) { WakeupDelegate(ret); });
}

// The handlers added in Awake capture this object's raw pointer, so they must go before it does.
// The exchange also clears each handle, leaving no stale one behind.
void ChinaSplash::OnDestroy() {
    Pirsk::PirskEvent& events = Pirsk::PirskEvent::Instance();
    events.LoginEvent.Remove(std::exchange(_loginHandle, 0));
    events.WakeupEvent.Remove(std::exchange(_wakeupHandle, 0));
}

void ChinaSplash::Start() {
    Pirsk::IPirsk& pirsk = Pirsk::ZQPlatform::Instance();
    if (engine::Button* mirelo = buttonMirelo.Get();
        mirelo && !pirsk.ZQIsPlatformInstalled(ePlatform::ePlatform_Mirelo))
        mirelo->gameObject()->SetActive(false);
    if (engine::Button* yoro = buttonYoro.Get();
        yoro && !pirsk.ZQIsPlatformInstalled(ePlatform::ePlatform_Yoro))
        yoro->gameObject()->SetActive(false);
    // Comes last because it can return early; the buttons are already settled by then.
    if (!GameLogic::SequencerService::IsValid()) {
        D::Error("China", "ChinaSplash: no sequencer service to fade the screen in", this);
        return;
    }
    GameLogic::SequencerService::Instance()->PlayFromBookmark(fadeInLoading.Get());
}

void ChinaSplash::Update() {
    const float frame = engine::Time::deltaTime();
    // The tick also runs while no toast shows, so passing the limit means nothing until one is
    // visible.
    if (_timeTick > kTimeout && ToastVisible()) {
        HideToast();
        TimeOut();
    } else {
        _timeTick += frame;
    }
    // A request sent without a toast times out as well; a visible toast has its own count above.
    if (_awaitingAnswer && !ToastVisible()) {
        _requestTick += frame;
        if (_requestTick > kTimeout) TimeOut();
    }
    // Zero means no start is scheduled. With frames of 0.5 s the 1.5 s delay runs 1.0, 0.5, 0 and
    // the game continues on the third.
    if (_gameStartTick > 0.0f) {
        _gameStartTick -= frame;
        if (_gameStartTick <= 0.0f) {
            _gameStartTick = 0.0f;
            HideToast();
            ContinueToGame();
        }
    }
}

void ChinaSplash::TimeOut() {
    // Update calls this with the toast already hidden, so without clearing the flag its second
    // check could time out again in the same frame.
    _awaitingAnswer = false;
    Logout();
    ShowMessage(kTimedOut);
}

// A missing toast object counts as hidden, which puts its requests under the request timeout
// instead.
bool ChinaSplash::ToastVisible() const {
    const engine::GameObject* object = messageToast.Get();
    return object != nullptr && object->activeSelf();
}

void ChinaSplash::SignInToMirelo() {
    AudioEventManager::PostEvent(kPressSound);
    // The QR-code route shows no toast, so this call is what blocks a second press there.
    EnableButton(false);
    MireloLogin();
    lastPlatform = static_cast<int>(ePlatform::ePlatform_Mirelo);
}

void ChinaSplash::SingInToYoro() {
    AudioEventManager::PostEvent(kPressSound);
    EnableButton(false);
    LoginRetry(ePlatform::ePlatform_Yoro);
    lastPlatform = static_cast<int>(ePlatform::ePlatform_Yoro);
}

// Sends no login request: it drops any earlier login and goes straight on.
void ChinaSplash::PlayAsGuest() {
    AudioEventManager::PostEvent(kPressSound);
    EnableButton(false);
    Logout();
    ContinueToGame();
}

// Repeats the login for the platform whose button was pressed last, since the dialog itself does
// not know which request failed.
void ChinaSplash::OnOk() {
    LoginRetry(static_cast<ePlatform>(lastPlatform));
    HideMessage();
}

// Closing the dialog does not free the buttons, so they are enabled here to give the player the
// choice again.
void ChinaSplash::OnCancel() {
    EnableButton(true);
    HideMessage();
}

void ChinaSplash::Logout() {
    Pirsk::ZQPlatform::Instance().ZQLogout();
    engine::PlayerPrefs::SetInt(LOGGED_IN_KEY, 0);
}

bool ChinaSplash::IsLoggedIn() {
    return engine::PlayerPrefs::GetInt(LOGGED_IN_KEY) == 1;
}

void ChinaSplash::ShowLogin() {
    const LevelMap* map = CurrentLevelMap();
    if (map == nullptr) {
        D::Error("China", "ShowLogin: no game flow service with a level map in the scene");
        return;
    }
    // An empty scene name means there is no login screen to open, and the call does nothing.
    if (!map->loginScene.empty()) SceneLoader::LoadSingleScene(map->loginScene, true);
}

void ChinaSplash::GoLevelSelect() {
    const LevelMap* map = CurrentLevelMap();
    if (map == nullptr) {
        D::Error("China", "GoLevelSelect: no game flow service with a level map in the scene", this);
        return;
    }
    SceneLoader::LoadSingleScene(map->frontEnd, true);
}

void ChinaSplash::ShowToast(std::string_view text) {
    EnableButton(false);
    if (engine::Text* label = toast.Get()) label->text = std::string(text);
    if (engine::GameObject* object = messageToast.Get()) object->SetActive(true);
    // Update lets this tick grow even without a toast, so a toast opened 20 s into the screen
    // would otherwise time out on the next frame.
    _timeTick = 0.0f;
}

// Leaves the buttons disabled; the caller decides whether the player may press again.
void ChinaSplash::HideToast() {
    _timeTick = 0.0f;
    if (engine::GameObject* object = messageToast.Get()) object->SetActive(false);
}

void ChinaSplash::ShowMessage(std::string_view message) {
    if (engine::Text* label = infoText.Get()) label->text = std::string(message);
    if (engine::GameObject* object = messageDialog.Get()) object->SetActive(true);
}

void ChinaSplash::HideMessage() {
    if (engine::GameObject* object = messageDialog.Get()) object->SetActive(false);
}

void ChinaSplash::EnableButton(bool enabled) {
    for (const engine::Ref<engine::Button>& button : {buttonMirelo, buttonYoro, buttonGuest})
        if (engine::Button* live = button.Get()) live->SetInteractable(enabled);
}

void ChinaSplash::SendLogin(ePlatform platform, bool qrCode) {
    // Set before the request goes out, so an answer that arrives during the call is not
    // overwritten and later mistaken for a timeout.
    _awaitingAnswer = true;
    _requestTick = 0.0f;
    if (qrCode)
        Pirsk::ZQPlatform::Instance().ZQQrCodeLogin(platform);
    else
        Pirsk::ZQPlatform::Instance().ZQLogin(platform);
}

void ChinaSplash::MireloLogin() {
    if (Pirsk::ZQPlatform::Instance().ZQIsPlatformInstalled(ePlatform::ePlatform_Mirelo)) {
        ShowToast(kLoggingIn);
        SendLogin(ePlatform::ePlatform_Mirelo, false);
    } else {
        SendLogin(ePlatform::ePlatform_Mirelo, true);
    }
}

// A value other than Mirelo or Yoro becomes a guest login, as with the initial lastPlatform of 5.
void ChinaSplash::LoginRetry(ePlatform platform) {
    if (platform == ePlatform::ePlatform_Mirelo) {
        MireloLogin();
    } else if (platform == ePlatform::ePlatform_Yoro) {
        if (Pirsk::ZQPlatform::Instance().ZQIsPlatformInstalled(ePlatform::ePlatform_Yoro))
            ShowToast(kLoggingIn);
        SendLogin(ePlatform::ePlatform_Yoro, false);
    } else {
        ShowToast(kLoggingIn);
        SendLogin(ePlatform::ePlatform_Guest, false);
    }
}

void ChinaSplash::LoginDelegate(const Pirsk::LoginRet& ret) {
    HideToast();
    _awaitingAnswer = false;
    switch (ret.flag) {
        case eFlag::eFlag_Succ:
            engine::PlayerPrefs::SetInt(LOGGED_IN_KEY, 1);
            engine::PlayerPrefs::Save();
            HideMessage();
            // Shown after the progress toast was hidden above; it also keeps the buttons disabled
            // until the delayed start.
            ShowToast(kLoginSucceeded);
            _gameStartTick = kContinueDelay;
            break;
        case eFlag::eFlag_Yoro_UserCancel:
        case eFlag::eFlag_MR_UserCancel:
            Logout();
            ShowMessage(kLoginFailed);
            break;
        case eFlag::eFlag_Local_Invalid: {
            // Read before Logout, which clears the stored flag. A player who was logged in sees
            // the expiry message; otherwise a preceding wakeup triggers a new login on the
            // platform the answer names.
            const bool wasLoggedIn = IsLoggedIn();
            Logout();
            if (wasLoggedIn)
                ShowMessage(kLoginExpired);
            else if (wakeupNotify)
                LoginRetry(ret.platform);
            else
                EnableButton(true);  // nothing to show: the player may press again
            break;
        }
        // Flags not listed above take the player into the game without marking them as logged in.
        default:
            ContinueToGame();
            break;
    }
    // A wakeup affects one login answer only; later ones are judged without it.
    wakeupNotify = false;
}

void ChinaSplash::WakeupDelegate(const Pirsk::WakeupRet& ret) {
    // The record's text form digests the player's id.
    D::Log("China", "Wakeup:", ret.ToString());
    // Set before the retry below, so that the answer to it already counts as following a wakeup.
    wakeupNotify = true;
    HideToast();
    switch (ret.flag) {
        case eFlag::eFlag_Succ:
        case eFlag::eFlag_AccountRefresh:
            HideMessage();
            break;
        // Drops the current login first, then asks again on the platform the wakeup names, not the
        // one last pressed.
        case eFlag::eFlag_NeedLogin:
        case eFlag::eFlag_UrlLogin:
            Logout();
            LoginRetry(ret.platform);
            break;
        case eFlag::eFlag_NeedSelectAccount:
            break;
        default:
            ContinueToGame();
            break;
    }
}

void ChinaSplash::ContinueToGame() {
    if (_continued) return;  // a later notification must not start the game a second time
    _continued = true;
    // Stops Update's delayed start and request timeout from firing while the next scene loads.
    _gameStartTick = 0.0f;
    _awaitingAnswer = false;
    // The key's presence counts, not its value of 0. In other languages it is not written, so a
    // later launch in Simplified Chinese still opens the narrator screen.
    if (!engine::PlayerPrefs::HasKey(FirstLaunch_KEY) &&
        GameTextService::currentLanguage == TextLanguage::ChineseSimplified) {
        engine::PlayerPrefs::SetInt(FirstLaunch_KEY, 0);
        engine::PlayerPrefs::Save();
        SceneLoader::LoadSingleScene(kStarScene, false);
        return;
    }
    StartFirstLevelOrFrontEnd();
}

void ChinaSplash::StartFirstLevelOrFrontEnd() {
    const engine::Ref<GameFlowService> flow = GameFlowService::Instance();
    const LevelMap* map = flow ? flow->levelMap.Get() : nullptr;
    if (map == nullptr) {
        D::Error("China", "no game flow service with a level map in the scene; the game cannot go on");
        return;
    }
    // An empty list and an empty first entry both lead to the front end below.
    SceneList* first = map->sceneLists.empty() ? nullptr : map->sceneLists.front().Get();
    if (first != nullptr) {
        if (!PlayerProgressService::IsValid()) {
            D::Error("China", "no player progress service; opening the front end");
        } else if (!PlayerProgressService::Instance()->IsLevelComplete(first->name)) {
            // Unlocked before it starts. Once this level is complete, later calls open the front
            // end instead.
            PlayerProgressService::Instance()->UnlockLevel(first);
            flow->StartSceneList(first);
            return;
        }
    }
    SceneLoader::LoadSingleScene(map->frontEnd, true);
}

void ChinaSplash::RegisterType(engine::TypeBuilder<ChinaSplash>& builder) {
    // The static initializer adds the reset hook once, however often registration runs.
    static const bool hooked = [] {
        engine::Engine::AddResetHook(&ChinaSplash::ResetStatics);
        return true;
    }();
    (void)hooked;
    builder.Field("messageDialog", &ChinaSplash::messageDialog)
        .Field("messageToast", &ChinaSplash::messageToast)
        .Field("infoText", &ChinaSplash::infoText)
        .Field("toast", &ChinaSplash::toast)
        .Field("buttonMirelo", &ChinaSplash::buttonMirelo)
        .Field("buttonYoro", &ChinaSplash::buttonYoro)
        .Field("buttonGuest", &ChinaSplash::buttonGuest)
        .Field("fadeInLoading", &ChinaSplash::fadeInLoading)
        .Method("SignInToMirelo", &ChinaSplash::SignInToMirelo)
        .Method("SingInToYoro", &ChinaSplash::SingInToYoro)
        .Method("PlayAsGuest", &ChinaSplash::PlayAsGuest)
        .Method("OnOk", &ChinaSplash::OnOk)
        .Method("OnCancel", &ChinaSplash::OnCancel)
        .Method("GoLevelSelect", &ChinaSplash::GoLevelSelect)
        .StaticMethod("IsLoggedIn", &ChinaSplash::IsLoggedIn)
        .StaticMethod("ShowLogin", &ChinaSplash::ShowLogin);
}
