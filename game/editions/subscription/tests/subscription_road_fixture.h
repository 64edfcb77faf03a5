#pragma once
// The subscription edition's road on the simulated service: boot's persistent services, the profile
// handler with the game's profile-change listener on its persistent object, a launcher scene with the
// launcher, its splash fader and a game flow service whose level map opens a splash scene, and a slot
// store whose synchronisations wait for the test to answer them. Every scene load is counted.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/io/player_prefs.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/editions/analytics/analytics_provider.h"
#include "game/editions/analytics/game_analytics.h"
#include "game/editions/subscription/plenvo_launcher.h"
#include "game/editions/subscription/qn_plenvo_profile_change_listener.h"
#include "game/flow/boot/game_start.h"
#include "game/flow/boot/loading_scene.h"
#include "game/flow/level/game_flow_service.h"
#include "game/flow/map/level_map.h"
#include "game/flow/progress/player_progress_service.h"
#include "game/flow/progress/tests/progress_fixture.h"
#include "game/front-end/host/ui_service.h"
#include "tavik-common/plenvo/canvas_group_fader.h"
#include "tavik-common/plenvo/plenvo_profile_handler.h"
#include "tavik-common/plenvo/tests/plenvo_fixture.h"
#include "testkit/animation_fixture.h"
#include "testkit/game/text_and_sound_fixture.h"

namespace subscriptiontest {

using Lines = std::vector<std::string>;
using TavikCommon::Cloud::Core::ResultCode;
using TavikCommon::PlenvoGames::PlenvoProfileHandler;

inline const platform::plenvo::ScriptedPlayer kLatam{"p1", "Ada", "es-419"};
inline const platform::plenvo::ScriptedPlayer kBrazil{"p2", "Bo", "pt-BR"};

/// Slot synchronisations written into the journal and held until Answer.
struct HeldSlots : progress::MemorySlots {
    explicit HeldSlots(Lines& journal) : journal(journal) {}
    void SyncSlots(SyncResponse callback) override {
        journal.push_back("sync");
        pending.push_back(std::move(callback));
    }
    void Answer(ResultCode result) {
        auto answers = std::exchange(pending, {});
        for (auto& answer : answers)
            if (answer) answer(result, {"SaveSlot1_1"});
    }
    Lines& journal;
    std::vector<SyncResponse> pending;
};

/// Writes the handler's reports into the journal, after the game's listener has acted on them.
struct JournalReceiver : TavikCommon::PlenvoGames::IPlenvoProfileChangeReceiver {
    explicit JournalReceiver(Lines& journal) : journal(journal) {}
    void ProfileChanged(const std::string& current, const std::string& previous) override {
        journal.push_back("changed " + current + "<" + previous);
    }
    void StartAnalytics(const std::string& id) override { journal.push_back("start " + id); }
    void StopAnalytics() override { journal.push_back("stop"); }
    void ProfileLocaleChanged(const std::string& code) override { journal.push_back("language " + code); }
    Lines& journal;
};

struct RecordingAnalytics : AnalyticsProvider {
    explicit RecordingAnalytics(Lines& journal) : journal(journal) {}
    void StartSession(std::string_view id) override { journal.push_back("session " + std::string(id)); }
    void LogEvent(std::string_view) override {}
    void LogEventWithVars(std::string_view, const std::vector<std::string>&) override {}
    void Stop() override { journal.push_back("analytics stop"); }
    Lines& journal;
};

class SubscriptionRoad : public plenvotest::PlenvoWorld {
  protected:
    SubscriptionRoad() {
        engine::Time::SetFrameTime(1.0f / 60.0f);
        engine::SceneManager::SetSceneSource({[](const std::string&) { return true; },
                                              [this](engine::Scene&, const std::string& path) {
                                                  loads.push_back(path);
                                                  return true;
                                              }});
        service->SetPlayer(kLatam);
        for (TextLanguage language :
             {TextLanguage::English, TextLanguage::SpanishLatam, TextLanguage::BrazilianPortuguese})
            textsound::AddTable(language, language);
        // The Android plugins of sharing have no stand-in in this world; the launcher scene opens no level.
        world.log().AllowError("NativeSharing");
    }
    ~SubscriptionRoad() override { engine::SceneManager::SetSceneSource({}); }

    /// Boot's services, the handler with the listener (and the journal after it), the slot store.
    void Boot() {
        GameStart::FirstGameUpdate(nullptr);
        GameAnalytics::SetAnalyticsProvider(std::make_shared<RecordingAnalytics>(journal));
        cloud = TavikCommon::Cloud::Core::CloudService::Instance().Get();
        if (cloud) {
            slots = std::make_shared<HeldSlots>(journal);
            cloud->SetSaveSlots(slots);
        }
        progress = PlayerProgressService::Instance().Get();
        handler = world.Spawn<PlenvoProfileHandler>("PlenvoProfileHandler");
        listener = handler->gameObject()->AddComponent<QNPlenvoProfileChangeListener>();
        world.Step();
        handler->AddProfileChangeReceiver(&journalReceiver);
        handler->OnAuthenticated.Add(
            [this](const std::string& id) { journal.push_back("authenticated " + id); });
    }

    /// The launcher scene: launcher, splash fader on a canvas group, flow service with the level map.
    void OpenLauncherScene(bool withFader = true) {
        map = testkit::MakeAsset<LevelMap>("LevelMap");
        map->splashScreen = "Splash";
        auto* flow = world.Spawn<GameFlowService>("GameFlowService");
        flow->levelMap = map;
        flow->enableStartSequence = false;  // the launcher scene plays no title card
        launcher = world.Spawn<PlenvoLauncher>("PlenvoLauncher");
        if (withFader) {
            splash = world.Spawn<engine::CanvasGroup>("Splash");
            fader = splash->gameObject()->AddComponent<TavikCommon::PlenvoGames::CanvasGroupFader>();
            launcher->_canvasGroupFader = fader;
        }
    }

    /// A level scene's UI host with its fade overlay.
    UIService* AddUiHost() {
        engine::GameObject* host = engine::GameObject::Create("UI");
        overlay = engine::GameObject::Create("Fade", host->transform())->AddComponent<engine::Image>();
        overlay->color = engine::Color(0, 0, 0, 0);
        auto* ui = host->AddComponent<UIService>();
        ui->fadeImage = overlay;
        return ui;
    }

    /// Frames until the splash has ended (1 s hold, 1 s fade) and the sign-in is asked.
    void PastSplash() { world.Step(2 * 60 + 3); }
    /// Frames for the simulated service to answer the sign-in and the profile read.
    void SignInAnswers() { world.Step(6); }

    int FirstSceneLoads() const {
        int count = 0;
        for (const std::string& path : loads)
            count += path.find(LoadingScene::SceneName) != std::string::npos;
        return count;
    }
    static std::int32_t StoredLanguage(const std::string& playerId) {
        return engine::PlayerPrefs::GetInt(playerId + "_PLENVO_LANGUAGE", -1);
    }

    Lines journal;
    Lines loads;
    JournalReceiver journalReceiver{journal};
    std::shared_ptr<HeldSlots> slots;
    PlayerProgressService* progress = nullptr;
    PlenvoProfileHandler* handler = nullptr;
    QNPlenvoProfileChangeListener* listener = nullptr;
    LevelMap* map = nullptr;
    PlenvoLauncher* launcher = nullptr;
    engine::CanvasGroup* splash = nullptr;
    TavikCommon::PlenvoGames::CanvasGroupFader* fader = nullptr;
    engine::Image* overlay = nullptr;
};

}  // namespace subscriptiontest
