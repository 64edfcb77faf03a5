#pragma once
// ChinaSplash: the China edition's login screen. The player logs in through the publisher's login
// wrapper with Mirelo or Yoro, or plays as a guest; progress shows in a toast, failures in a message
// dialog, and then the game goes on: to the narrator-variant screen "ChinaStar" on the first launch in
// Simplified Chinese, else to the first level or the front end.
//
// Two guards beyond the screen's plain rules: a login request that shows no toast (a QR-code login, a
// Yoro login without its app) times out after the same 15 s as a visible toast, so a request that never
// answers cannot leave every button disabled; and the screen continues into the game at most once.

#include <string>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/threading/copy_on_write_list.h"
#include "game/editions/pirsk/messages/pirsk_event.h"

namespace engine {
class Button;
class GameObject;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace GameLogic {
class Bookmark;
}  // namespace GameLogic

class ChinaSplash : public engine::Behaviour {
  public:
    static constexpr const char* LOGGED_IN_KEY = "Already_Login";
    static constexpr const char* FirstLaunch_KEY = "Already_Launched";
    static constexpr const char* kStarScene = "ChinaStar";
    static constexpr const char* kPressSound = "ui_levelselect_menu_layer_down";
    static constexpr float kTimeout = 15.0f;
    static constexpr float kContinueDelay = 1.5f;

    static constexpr std::string_view kLoggingIn = "正在登录...";
    static constexpr std::string_view kLoginSucceeded = "授权成功！";
    static constexpr std::string_view kLoginFailed = "登录失败，请重新登录!";
    static constexpr std::string_view kLoginExpired = "授权过期，请重新登录!";
    static constexpr std::string_view kTimedOut = "连接超时，请重新登录！";

    // Set in the scene.
    engine::Ref<engine::GameObject> messageDialog;
    engine::Ref<engine::GameObject> messageToast;
    engine::Ref<engine::Text> infoText;
    engine::Ref<engine::Text> toast;
    engine::Ref<engine::Button> buttonMirelo;
    engine::Ref<engine::Button> buttonYoro;
    engine::Ref<engine::Button> buttonGuest;
    engine::Ref<GameLogic::Bookmark> fadeInLoading;

    // Shared by every instance for the process (put back by the engine's reset).
    static inline bool firstInitPirsk = false;
    static inline bool wakeupNotify = false;
    static inline int lastPlatform = 5;  ///< ePlatform: 1 Mirelo, 2 Yoro, 5 guest

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Bound to the screen's controls.
    void SignInToMirelo();
    void SingInToYoro();
    void PlayAsGuest();
    void OnOk();
    void OnCancel();
    void GoLevelSelect();

    static void Logout();
    static bool IsLoggedIn();
    static void ShowLogin();

    void ShowToast(std::string_view text);
    void HideToast();
    void ShowMessage(std::string_view message);
    void EnableButton(bool enabled);

    void LoginDelegate(const Pirsk::LoginRet& ret);
    void WakeupDelegate(const Pirsk::WakeupRet& ret);
    void ContinueToGame();

    /// The first level, unlocked, when it is not complete; else the front end through the loading scene.
    /// Shared with the narrator screen.
    static void StartFirstLevelOrFrontEnd();

    bool continued() const { return _continued; }

    static void ResetStatics();
    static void RegisterType(engine::TypeBuilder<ChinaSplash>& builder);

  private:
    bool ToastVisible() const;
    void HideMessage();
    void MireloLogin();
    void LoginRetry(Pirsk::ePlatform platform);
    void SendLogin(Pirsk::ePlatform platform, bool qrCode);
    void TimeOut();

    float _timeTick = 0.0f;
    float _gameStartTick = 0.0f;
    float _requestTick = 0.0f;     ///< time since the last request that has not been answered
    bool _awaitingAnswer = false;  ///< a login request was sent and no login notification came since
    bool _continued = false;
    engine::CopyOnWriteList<Pirsk::LoginDelegate>::Handle _loginHandle = 0;
    engine::CopyOnWriteList<Pirsk::WakeupDelegate>::Handle _wakeupHandle = 0;
};
