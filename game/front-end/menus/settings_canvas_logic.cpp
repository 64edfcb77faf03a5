/*
 * Runs the settings screen and the panels reached from it. A fade-in first refills the two
 * dropdowns from the performance settings, then runs the base screen's fade. Moves between panels
 * go through StartCrossFade, which lets one CrossFadeCanvasGroups routine run at a time, with both
 * inputs locked. The dropdown handlers turn an option's index back into a value through the lists
 * UpdateSettings stored, so lists and options must be filled together. Other operations report
 * page visits and language changes, sign in to the gaming network, and reset progress before
 * loading the first scene again.
 */
#include "game/front-end/menus/settings_canvas_logic.h"

#include <cstddef>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/io/application.h"
#include "engine/math/mathf.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/dropdown.h"
#include "game/editions/analytics/events/change_language_event.h"
#include "game/editions/analytics/events/reset_player_progress_event.h"
#include "game/editions/analytics/events/visit_page_event.h"
#include "game/flow/boot/loading_scene.h"
#include "game/flow/level/game_flow_service.h"
#include "game/flow/level/scene_loader.h"
#include "game/flow/map/level_map.h"
#include "game/flow/map/scene_list.h"
#include "game/flow/progress/player_progress_service.h"
#include "game/flow/saves/player_progress_cloud_sync.h"
#include "game/flow/saves/social_gaming_network.h"
#include "game/foundation/input/input_service.h"
#include "game/foundation/sound/audio_event_manager.h"
#include "game/foundation/text/game_text.h"
#include "game/foundation/text/game_text_service.h"
#include "game/front-end/host/ui_service.h"
#include "qn-common/Plenvo/gamer_profile_button.h"
#include "tavik-common/core/Console/d.h"
#include "tavik-common/device-utils/device_utils.h"
#include "tavik-common/orientation-override/orientation_override_manager.h"

using QNCommon::GamerProfileButton;
using QNCommon::PerformanceSettings;
using TavikCommon::DeviceUtils;
using TavikCommon::OrientationOverrideManager;

namespace {

// This and the helpers below take the result of Ref::Get(), so a reference left unset, or one
// whose object is gone, is skipped here instead of being tested at each call.
void SetActive(engine::GameObject* object, bool active) {
    if (object != nullptr) object->SetActive(active);
}

void SetGroupActive(engine::CanvasGroup* group, bool active) {
    if (group != nullptr) group->gameObject()->SetActive(active);
}

void SetAlpha(engine::CanvasGroup* group, float alpha) {
    if (group != nullptr) group->SetAlpha(alpha);
}

void SetInteractable(engine::CanvasGroup* group, bool interactable) {
    if (group != nullptr) group->SetInteractable(interactable);
}

// The label holds a text id, not the words, so RefreshTextData has to follow the change of id.
void ShowLabel(GameText* label, const char* textId) {
    if (label == nullptr) return;
    label->textId = textId;
    label->RefreshTextData();
}

}  // namespace

void SettingsCanvasLogic::Start() {
    // One of the two branches is shown: landscape turns pcSettings on and mobileSettings off, and
    // anything else does the reverse.
    const bool landscape = OrientationOverrideManager::IsLandscape();
    if (engine::Transform* pc = pcSettings.Get()) pc->gameObject()->SetActive(landscape);
    if (engine::Transform* mobile = mobileSettings.Get()) mobile->gameObject()->SetActive(!landscape);

    // The listeners are added once, here, while UpdateSettings replaces only the options, so
    // refilling a dropdown needs no new listener.
    if (engine::Dropdown* dropdown = resolutionDropdown.Get())
        dropdown->onValueChanged.AddListener([this](int value) { OnResolutionValueChanged(value); });
    if (engine::Dropdown* dropdown = antiAliasingDropdown.Get())
        dropdown->onValueChanged.AddListener([this](int value) { OnAntiAliasingValueChanged(value); });

    // These states override whatever the scene data set; of the six objects, customerSupport is
    // the one switched on.
    SetActive(socialPanel.Get(), false);
    SetActive(merchButton.Get(), false);
    SetActive(contactBtton.Get(), false);
    SetActive(creditsSocial.Get(), false);
    SetActive(creditsWebsite.Get(), false);
    SetActive(customerSupport.Get(), true);
}

// The dropdowns are filled before the base routine starts, so they hold current values by the time
// the content appears. Yielding the base routine makes this one wait until that fade has ended.
engine::Routine SettingsCanvasLogic::FadeIntoMenu() {
    UpdateSettings();
    co_yield MainMenuScreen::FadeIntoMenu();
}

// Switching the object off and on makes the UI lay out its children again. CrossFadeCanvasGroups
// calls this too, besides the base screen's fade-in.
void SettingsCanvasLogic::ForceLayoutRebuild() {
    if (engine::CanvasGroup* group = settingsMenuGroup.Get()) {
        group->gameObject()->SetActive(false);
        group->gameObject()->SetActive(true);
    }
}

// The handle is null before the first panel fade and stays set after a fade ends, so both tests
// are needed. It is separate from the base class's _fade.
bool SettingsCanvasLogic::IsPanelFading() const {
    return _panelFade != nullptr && _panelFade->IsRunning();
}

// A request made during a panel fade is dropped, not queued. Two routines at once would both
// advance fadingTimer, and the first to end would switch the inputs on in the middle of the other.
// Nothing tells the caller about the drop, so callers with side effects test IsPanelFading
// themselves first.
void SettingsCanvasLogic::StartCrossFade(engine::CanvasGroup* from, engine::CanvasGroup* to) {
    if (IsPanelFading()) return;
    _panelFade = StartCoroutine(CrossFadeCanvasGroups(from, to, crossFadeTime));
}

// As in the screens' fades, a half's test comes before its timer grows, so each half's last step
// reaches its end value.
engine::Routine SettingsCanvasLogic::CrossFadeCanvasGroups(engine::CanvasGroup* from, engine::CanvasGroup* to,
                                                           float fadeTime) {
    // The groups are held by reference so that one destroyed meanwhile is skipped, not touched.
    const engine::Ref<engine::CanvasGroup> fromRef(from);
    const engine::Ref<engine::CanvasGroup> toRef(to);
    // With fadeTime 1 and frames of 0.3 s, half is 0.5. The old panel's alpha goes to 0.4 and
    // then, at timer 0.6, is clamped to 0; the new panel's goes to 0.8 at timer 0.9 and is clamped
    // to 1 at 1.2.
    const float half = fadeTime * 0.5f;
    // Panels and inputs are locked before the first yield, so no press can land in the frames that
    // follow.
    SetInteractable(fromRef.Get(), false);
    SetInteractable(toRef.Get(), false);
    if (UIService* host = UIService::Instance()) host->DisableInput();
    if (engine::Ref<InputService> input = InputService::Instance()) input->Disable();
    // The new panel is switched on, off and on again over two frames so that its content is laid
    // out before the fade. Alpha 0 is set before the first yield, which keeps this out of sight.
    SetGroupActive(toRef.Get(), true);
    SetAlpha(toRef.Get(), 0.0f);
    co_yield nullptr;

    SetGroupActive(toRef.Get(), false);
    co_yield nullptr;

    SetGroupActive(toRef.Get(), true);
    // The last fade left the timer at or above its fadeTime; without this reset both loops would
    // be skipped.
    fadingTimer = 0.0f;
    bool rebuilt = false;
    while (fadingTimer < half) {
        fadingTimer += engine::Time::deltaTime();
        SetAlpha(fromRef.Get(), 1.0f - engine::Mathf::Clamp01(fadingTimer / half));
        co_yield nullptr;
        // The rebuild runs once per cross-fade, on the frame after the first fade step.
        if (!rebuilt) {
            rebuilt = true;
            ForceLayoutRebuild();
        }
    }
    // The timer is not reset between the halves, so time by which the first half overshot counts
    // towards the second.
    while (fadingTimer >= half && fadingTimer < fadeTime) {
        fadingTimer += engine::Time::deltaTime();
        SetAlpha(toRef.Get(), engine::Mathf::Clamp01((fadingTimer - half) / half));
        co_yield nullptr;
    }

    // The outgoing panel becomes interactable again too, although it is hidden next.
    // GoToCreditsGroup later shows creditsBrasketGroup directly, without a fade that would restore
    // the flag.
    SetInteractable(fromRef.Get(), true);
    SetInteractable(toRef.Get(), true);
    SetGroupActive(fromRef.Get(), false);
    // The inputs come back last, once the old panel is hidden and can no longer be pressed.
    if (engine::Ref<InputService> input = InputService::Instance()) input->Enable();
    if (UIService* host = UIService::Instance()) host->EnableInput();
}

// Panels have no web address, so PAGEURL_NOURL stands in for one. Without a flow service the level
// name falls back to LEVELNAME_DEFAULT.
void SettingsCanvasLogic::PostVisitPage(const char* pageName) const {
    const engine::Ref<GameFlowService> flow = GameFlowService::Instance();
    const std::string levelName = flow ? flow->GetCurrentLevelName() : std::string(LEVELNAME_DEFAULT);
    VisitPageEvent(levelName, pageName, PAGEURL_NOURL).PostEvent();
}

void SettingsCanvasLogic::GoToSettingsPanel(engine::CanvasGroup* from) {
    StartCrossFade(from, settingsMenuGroup.Get());
}

void SettingsCanvasLogic::GoToCreditsGroup(engine::CanvasGroup* from) {
    // Tested before anything else, so that a press that starts no fade neither posts a visit nor
    // resets the credits pages.
    if (IsPanelFading()) return;
    PostVisitPage(PAGENAME_CREDITS);
    // The credits may have been left on their second or third page, so the pages are put back to
    // the first before the whole group fades in.
    for (engine::CanvasGroup* page : {creditsSocialLinksGroup.Get(), creditsThanksGroup.Get()}) {
        SetGroupActive(page, false);
        SetAlpha(page, 0.0f);
    }
    SetGroupActive(creditsBrasketGroup.Get(), true);
    SetAlpha(creditsBrasketGroup.Get(), 1.0f);
    StartCrossFade(from, creditsGroup.Get());
}

void SettingsCanvasLogic::GoToContactsGroup(engine::CanvasGroup* from) {
    if (IsPanelFading()) return;
    PostVisitPage(PAGENAME_CONTACT);
    StartCrossFade(from, contactsGroup.Get());
}

// No test for a running fade is needed here, as nothing happens before StartCrossFade makes it.
void SettingsCanvasLogic::GoToStarGroup(engine::CanvasGroup* from) {
    StartCrossFade(from, starGroup.Get());
}

void SettingsCanvasLogic::GoToConfirmResetProgress(engine::CanvasGroup* from) {
    StartCrossFade(from, confirmResetProgressGroup.Get());
}

void SettingsCanvasLogic::GoToLanguageSelectGroup(engine::CanvasGroup* from) {
    // A dropped request must not overwrite the remembered language, which GoToGameSettingsGroup
    // compares with when the player leaves the panel.
    if (IsPanelFading()) return;
    originalTextLanguage = GameTextService::currentLanguage;
    StartCrossFade(from, langaugeSelectGroup.Get());
}

void SettingsCanvasLogic::GoToGameSettingsGroup(engine::CanvasGroup* from) {
    if (IsPanelFading()) return;
    // The event is posted only on leaving the language panel with a language other than the one at
    // entry. Switching from English to French and back to English before leaving posts nothing.
    if (from != nullptr && from == langaugeSelectGroup.Get() &&
        GameTextService::currentLanguage != originalTextLanguage)
        ChangeLanguageEvent(GameTextService::GetDeviceLanguage(), originalTextLanguage,
                            GameTextService::currentLanguage)
            .PostEvent();
    StartCrossFade(from, settingsMenuGroup.Get());
}

// The page steps take no origin from the control: each assumes that the page before it is the one
// showing.
void SettingsCanvasLogic::GoToCreditsSecondPage() {
    StartCrossFade(creditsBrasketGroup.Get(), creditsThanksGroup.Get());
}

void SettingsCanvasLogic::GoToCreditsThirdPage() {
    StartCrossFade(creditsThanksGroup.Get(), creditsSocialLinksGroup.Get());
}

void SettingsCanvasLogic::GoToURL(std::string url) {
    engine::Application::OpenURL(url);
}

// Order matters here: the event is posted and ignoreCloudSaving set before the progress is reset,
// and the scene load comes last. A missing progress service is logged but does not stop the
// restart.
void SettingsCanvasLogic::ResetProgress() {
    ResetPlayerProgressEvent().PostEvent();
    if (const engine::Ref<GamerProfileButton> profile = GamerProfileButton::Instance()) profile->Hide();
    LoadingScene::ignoreCloudSaving = true;
    // Instance is asked only when IsValid agrees; otherwise the empty reference leads to the error
    // branch below.
    const engine::Ref<PlayerProgressService> progress = PlayerProgressService::IsValid()
                                                            ? PlayerProgressService::Instance()
                                                            : engine::Ref<PlayerProgressService>();
    if (progress) {
        progress->ResetProgress(true);
        if (progress->playerProgressCloudSync) progress->playerProgressCloudSync->SaveAndMerge();
    } else {
        D::Error("Settings", "ResetProgress: no player progress service", this);
    }
    AudioEventManager::ForceStopAllAudioObjects();

    // The restart needs a first level with a first scene; without one nothing is loaded.
    const engine::Ref<GameFlowService> flow = GameFlowService::Instance();
    const LevelMap* map = flow ? flow->levelMap.Get() : nullptr;
    // The list itself can be empty, and so can the reference in its first slot; both give null
    // here.
    const SceneList* first = map != nullptr && !map->sceneLists.empty() ? map->sceneLists[0].Get() : nullptr;
    if (first == nullptr || first->scenes.empty()) {
        D::Error("Settings", "ResetProgress: the level map has no first scene to restart at", this);
        return;
    }
    SceneLoader::LoadSingleScene(first->scenes[0], true);
}

// The pending label is shown before the provider is asked. OnAuthenticationSuccess is what
// replaces it, with the signed-in or signed-out text.
void SettingsCanvasLogic::GooglePlaySignIn() {
    ShowLabel(googlePlaySignInText.Get(), gplus_status_pending);
    SocialGamingNetwork* network = SocialGamingNetwork::LiveNetwork();
    GamingNetworkProvider* provider = network != nullptr ? network->gamingNetworkProvider() : nullptr;
    if (provider != nullptr && provider->isInitialized()) provider->Authenticate();
}

// Failure changes only the label and shows a toast, leaving the sign-in button in place for
// another try. Success swaps that button for the achievements one.
void SettingsCanvasLogic::OnAuthenticationSuccess(bool success) {
    if (!success) {
        ShowLabel(googlePlaySignInText.Get(), gplus_status_out);
        const engine::Ref<GameTextService> texts = GameTextService::Instance();
        // Without a text service the toast shows the text id itself.
        DeviceUtils::Instance().ShowToast(texts ? texts->GetText(AUTH_FAIL_TEXT)
                                                : std::string(AUTH_FAIL_TEXT));
        return;
    }
    SetActive(googlePlaySignInButton.Get(), false);
    SetActive(googlePlayAchievementsButton.Get(), true);
    ShowLabel(googlePlaySignInText.Get(), gplus_status_in);
}

void SettingsCanvasLogic::GooglePlayShowAchievements() {
    engine::Application::ShowAchievementsScreen();
}

// Both dropdowns are rebuilt from nothing on every fade-in, so calling this again adds no
// duplicate options. A dropdown that is not set is skipped together with its list.
void SettingsCanvasLogic::UpdateSettings() {
    PerformanceSettings& performance = PerformanceSettings::Instance();
    if (engine::Dropdown* dropdown = resolutionDropdown.Get()) {
        dropdown->ClearOptions();
        // The offered list is kept in the same order as the option texts, so option i always
        // stands for _offeredResolutions[i]. An entry of 1920 by 1080 reads "1920 x 1080".
        _offeredResolutions = performance.GetAvailableResolutions();
        std::vector<std::string> texts;
        texts.reserve(_offeredResolutions.size());
        for (const auto& resolution : _offeredResolutions)
            texts.push_back(std::to_string(resolution.width) + " x " + std::to_string(resolution.height));
        dropdown->AddOptions(texts);
        // Set without notifying, because the listener from Start would otherwise save a resolution
        // the player did not choose.
        dropdown->SetValueWithoutNotify(PerformanceSettings::GetCurrentResolutionIdx(_offeredResolutions));
        dropdown->RefreshShownValue();
    }
    if (engine::Dropdown* dropdown = antiAliasingDropdown.Get()) {
        dropdown->ClearOptions();
        _offeredAALevels.clear();
        std::vector<std::string> texts;
        // Stays -1 when no offered level matches the current one. With levels of 2, 4 and 8
        // samples and 4 in use, the match is found while the list holds one entry, so selected
        // becomes 1.
        int selected = -1;
        for (const PerformanceSettings::AALevel level : performance.GetAvailableAntiAliasingLevels()) {
            const int samples = static_cast<int>(level);
            if (samples == performance.currentAALevel()) selected = static_cast<int>(_offeredAALevels.size());
            _offeredAALevels.push_back(samples);
            texts.push_back(std::to_string(samples) + "x");
        }
        dropdown->AddOptions(texts);
        dropdown->SetValueWithoutNotify(selected);
        dropdown->RefreshShownValue();
    }
}

// The index is checked against the stored list, so a negative one, or any index while the list is
// empty, changes and saves nothing.
void SettingsCanvasLogic::OnResolutionValueChanged(int value) {
    if (value < 0 || static_cast<std::size_t>(value) >= _offeredResolutions.size()) return;
    PerformanceSettings::Instance().SetAndSaveResolution(
        _offeredResolutions[static_cast<std::size_t>(value)]);
}

// The stored entry is a sample count, so the setting receives 4 for the option "4x", not the
// option's index.
void SettingsCanvasLogic::OnAntiAliasingValueChanged(int value) {
    if (value < 0 || static_cast<std::size_t>(value) >= _offeredAALevels.size()) return;
    PerformanceSettings::Instance().SetAndSaveAntiAliasingLevel(
        _offeredAALevels[static_cast<std::size_t>(value)]);
}

// The strings are what scene data and controls refer to, separately from the C++ names, so a
// renamed member should keep its string. The braces name a method's parameter. The dropdown
// handlers are callable by name as well as through the listeners added in Start.
void SettingsCanvasLogic::RegisterType(engine::TypeBuilder<SettingsCanvasLogic>& builder) {
    using S = SettingsCanvasLogic;
    builder.Field("settingsMenuGroup", &S::settingsMenuGroup)
        .Field("creditsGroup", &S::creditsGroup)
        .Field("creditsBrasketGroup", &S::creditsBrasketGroup)
        .Field("creditsThanksGroup", &S::creditsThanksGroup)
        .Field("creditsSocialLinksGroup", &S::creditsSocialLinksGroup)
        .Field("contactsGroup", &S::contactsGroup)
        .Field("starGroup", &S::starGroup)
        .Field("confirmResetProgressGroup", &S::confirmResetProgressGroup)
        .Field("langaugeSelectGroup", &S::langaugeSelectGroup)
        .Field("gameSettingsGroup", &S::gameSettingsGroup)
        .Field("mobileSettings", &S::mobileSettings)
        .Field("pcSettings", &S::pcSettings)
        .Field("resolutionDropdown", &S::resolutionDropdown)
        .Field("antiAliasingDropdown", &S::antiAliasingDropdown)
        .Field("socialPanel", &S::socialPanel)
        .Field("merchButton", &S::merchButton)
        .Field("contactBtton", &S::contactBtton)
        .Field("starButton", &S::starButton)
        .Field("loginButton", &S::loginButton)
        .Field("loginText", &S::loginText)
        .Field("googlePlaySignInButton", &S::googlePlaySignInButton)
        .Field("googlePlaySignOutButton", &S::googlePlaySignOutButton)
        .Field("googlePlayAchievementsButton", &S::googlePlayAchievementsButton)
        .Field("googlePlaySignInText", &S::googlePlaySignInText)
        .Field("creditsSocial", &S::creditsSocial)
        .Field("creditsWebsite", &S::creditsWebsite)
        .Field("customerSupport", &S::customerSupport)
        .Field("originalTextLanguage", &S::originalTextLanguage)
        .Field("fadingTimer", &S::fadingTimer)
        .Method("GoToSettingsPanel", &S::GoToSettingsPanel, {"from"})
        .Method("GoToCreditsGroup", &S::GoToCreditsGroup, {"from"})
        .Method("GoToContactsGroup", &S::GoToContactsGroup, {"from"})
        .Method("GoToStarGroup", &S::GoToStarGroup, {"from"})
        .Method("GoToConfirmResetProgress", &S::GoToConfirmResetProgress, {"from"})
        .Method("GoToLanguageSelectGroup", &S::GoToLanguageSelectGroup, {"from"})
        .Method("GoToGameSettingsGroup", &S::GoToGameSettingsGroup, {"from"})
        .Method("GoToCreditsSecondPage", &S::GoToCreditsSecondPage)
        .Method("GoToCreditsThirdPage", &S::GoToCreditsThirdPage)
        .Method("GoToURL", &S::GoToURL, {"url"})
        .Method("ResetProgress", &S::ResetProgress)
        .Method("GooglePlaySignIn", &S::GooglePlaySignIn)
        .Method("OnAuthenticationSuccess", &S::OnAuthenticationSuccess, {"success"})
        .Method("GooglePlayShowAchievements", &S::GooglePlayShowAchievements)
        .Method("GooglePlaySignOut", &S::GooglePlaySignOut)
        .Method("Logout", &S::Logout)
        .Method("UpdateSettings", &S::UpdateSettings)
        .Method("OnResolutionValueChanged", &S::OnResolutionValueChanged, {"value"})
        .Method("OnAntiAliasingValueChanged", &S::OnAntiAliasingValueChanged, {"value"});
}
