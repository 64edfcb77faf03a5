#pragma once
// SettingsCanvasLogic: the settings screen. Its main panel leads to sub-panels (credits with three
// pages, contacts, star, the reset confirmation, the language choice and, on pointer screens, the
// graphics drop-downs); every move between panels cross-fades two canvas groups with both inputs
// locked, and ends by switching both inputs on whatever they were before, as the screens' own fades do.
// Controls call its operations by name.
//
// The graphics drop-downs are refilled each time the screen opens, selected without notifying their
// listeners (the toolkit's SetValueWithoutNotify), so opening the screen stores nothing. A choice is
// looked up in the lists the options were made from; an index outside them changes nothing.
//
// A sign-in whose provider is missing or not initialised leaves the label at the pending text.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/foundation/text/text_language.h"
#include "game/front-end/menus/main_menu_screen.h"
#include "qn-common/Performance/performance_settings.h"

namespace engine {
class CanvasGroup;
class Dropdown;
class GameObject;
class RoutineHandle;
class Transform;
}  // namespace engine
class GameText;

class SettingsCanvasLogic : public MainMenuScreen {
  public:
    static constexpr const char* PAGENAME_CONTACT = "PageContact";
    static constexpr const char* PAGENAME_CREDITS = "PageCredits";
    static constexpr const char* PAGEURL_NOURL = "NoUrl";
    static constexpr const char* LEVELNAME_DEFAULT = "[unknown]";
    static constexpr const char* gplus_status_out = "gplus_status_out";
    static constexpr const char* gplus_status_in = "gplus_status_in";
    static constexpr const char* gplus_status_pending = "gplus_signin_pending";
    static constexpr const char* AUTH_FAIL_TEXT = "Auth_fail";

    engine::Ref<engine::CanvasGroup> settingsMenuGroup;
    engine::Ref<engine::CanvasGroup> creditsGroup;
    engine::Ref<engine::CanvasGroup> creditsBrasketGroup;
    engine::Ref<engine::CanvasGroup> creditsThanksGroup;
    engine::Ref<engine::CanvasGroup> creditsSocialLinksGroup;
    engine::Ref<engine::CanvasGroup> contactsGroup;
    engine::Ref<engine::CanvasGroup> starGroup;
    engine::Ref<engine::CanvasGroup> confirmResetProgressGroup;
    engine::Ref<engine::CanvasGroup> langaugeSelectGroup;
    /// Kept for the scene; no code reads it.
    engine::Ref<engine::CanvasGroup> gameSettingsGroup;
    engine::Ref<engine::Transform> mobileSettings;
    engine::Ref<engine::Transform> pcSettings;
    engine::Ref<engine::Dropdown> resolutionDropdown;
    engine::Ref<engine::Dropdown> antiAliasingDropdown;
    engine::Ref<engine::GameObject> socialPanel;
    engine::Ref<engine::GameObject> merchButton;
    engine::Ref<engine::GameObject> contactBtton;
    /// Kept for the scene; no code reads them.
    engine::Ref<engine::GameObject> starButton;
    engine::Ref<engine::GameObject> loginButton;
    engine::Ref<GameText> loginText;
    engine::Ref<engine::GameObject> googlePlaySignInButton;
    engine::Ref<engine::GameObject> googlePlaySignOutButton;
    engine::Ref<engine::GameObject> googlePlayAchievementsButton;
    engine::Ref<GameText> googlePlaySignInText;
    engine::Ref<engine::GameObject> creditsSocial;
    engine::Ref<engine::GameObject> creditsWebsite;
    engine::Ref<engine::GameObject> customerSupport;
    /// The language when the language panel was last opened.
    TextLanguage originalTextLanguage = TextLanguage::English;
    /// Elapsed seconds of the running panel cross-fade.
    float fadingTimer = 0.0f;

    void Start() override;

    engine::Routine FadeIntoMenu() override;
    /// Switches the main panel's object off and on, which lays it out again.
    void ForceLayoutRebuild() override;

    void GoToSettingsPanel(engine::CanvasGroup* from);
    void GoToCreditsGroup(engine::CanvasGroup* from);
    void GoToContactsGroup(engine::CanvasGroup* from);
    void GoToStarGroup(engine::CanvasGroup* from);
    void GoToConfirmResetProgress(engine::CanvasGroup* from);
    void GoToLanguageSelectGroup(engine::CanvasGroup* from);
    /// Back to the main panel; leaving the language panel with another language posts the change.
    void GoToGameSettingsGroup(engine::CanvasGroup* from);
    void GoToCreditsSecondPage();
    void GoToCreditsThirdPage();

    void GoToURL(std::string url);
    void ResetProgress();
    void GooglePlaySignIn();
    void OnAuthenticationSuccess(bool success);
    void GooglePlayShowAchievements();
    void GooglePlaySignOut() {}
    void Logout() {}

    void UpdateSettings();
    void OnResolutionValueChanged(int value);
    void OnAntiAliasingValueChanged(int value);

    /// True while a panel cross-fade runs.
    bool IsPanelFading() const;

    static void RegisterType(engine::TypeBuilder<SettingsCanvasLogic>& builder);

  private:
    /// Ignored while another panel cross-fade runs, so that two routines never drive the same groups.
    void StartCrossFade(engine::CanvasGroup* from, engine::CanvasGroup* to);
    engine::Routine CrossFadeCanvasGroups(engine::CanvasGroup* from, engine::CanvasGroup* to, float fadeTime);
    void PostVisitPage(const char* pageName) const;

    std::shared_ptr<engine::RoutineHandle> _panelFade;
    std::vector<QNCommon::PerformanceSettings::Resolution> _offeredResolutions;
    std::vector<int> _offeredAALevels;
};
