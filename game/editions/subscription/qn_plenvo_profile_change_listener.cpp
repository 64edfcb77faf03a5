/*
 * Turns the profile handler's reports into game actions. A changed player id starts one coroutine,
 * which blocks input and saving, darkens the screen, resets the cloud library, waits for the slots
 * to answer, drops the progress in memory and then loads the first scene. Two flags steer it:
 * _switching keeps a second coroutine from starting, and _changedAgain sends the running one
 * through its reset loop again. Analytics and language reports are handled at once, whether or not
 * a switch is running.
 */
#include "game/editions/subscription/qn_plenvo_profile_change_listener.h"

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/routine_scheduler.h"
#include "engine/math/color.h"
#include "game/editions/analytics/game_analytics.h"
#include "game/flow/boot/game_start.h"
#include "game/flow/progress/player_progress_service.h"
#include "game/flow/progress/shared_player_prefs.h"
#include "game/flow/saves/player_progress_cloud_sync.h"
#include "game/foundation/input/input_service.h"
#include "game/foundation/text/game_supported_languages.h"
#include "game/foundation/text/game_text_service.h"
#include "game/front-end/host/ui_service.h"
#include "tavik-common/cloud-core/cloud_service.h"
#include "tavik-common/cloud-core/i_save_slot_system.h"
#include "tavik-common/cloud-core/result_code_utils.h"
#include "tavik-common/core/Console/d.h"
#include "tavik-common/plenvo/language_mapping.h"
#include "tavik-common/plenvo/plenvo_profile_handler.h"

using TavikCommon::Cloud::Core::CloudService;
using TavikCommon::Cloud::Core::ResultCode;
using TavikCommon::Cloud::Core::ResultCodeUtils;
using TavikCommon::PlenvoGames::LanguageMapping;
using TavikCommon::PlenvoGames::PlenvoProfileHandler;
using TavikCommon::PlenvoGames::SpecialLanguageCase;

// The reference is kept so that OnDestroy can withdraw exactly what was registered here. Without a
// handler no reports arrive, but the receiver methods still work when called directly.
void QNPlenvoProfileChangeListener::Start() {
    if (engine::Ref<PlenvoProfileHandler> handler = PlenvoProfileHandler::Instance()) {
        handler->AddProfileChangeReceiver(this);
        _handler = handler;
    } else {
        D::Error("Plenvo", "QNPlenvoProfileChangeListener: no profile handler to listen to");
    }
}

// The handler was given this object's address, so the registration has to end with the object. The
// null test covers a Start that found no handler.
void QNPlenvoProfileChangeListener::OnDestroy() {
    if (PlenvoProfileHandler* handler = _handler.Get()) handler->RemoveProfileChangeReceiver(this);
    _handler = {};
    // The switch's routine dies with this object: saving must not stay off for the rest of the process.
    if (_switching) {
        _switching = false;
        SetSavingDisabled(false);
        D::Error("Plenvo",
                 "QNPlenvoProfileChangeListener destroyed during a profile switch; saving is on again");
    }
}

void QNPlenvoProfileChangeListener::ProfileChanged(const std::string& currentPlayerId,
                                                   const std::string& previousPlayerId) {
    if (currentPlayerId == previousPlayerId) return;
    // Two coroutines at once would conflict: the first to finish would turn saving on while the
    // other was still resetting. A later change is therefore only noted, and the running loop
    // picks it up.
    if (_switching) {
        _changedAgain = true;
        return;
    }
    // The coroutine runs up to its first yield inside this call, so saving is already off when
    // ProfileChanged returns.
    StartCoroutine(FadeAndLoadProfile());
}

// Does nothing without a progress service, so the switch and OnDestroy can call it without a check
// of their own.
void QNPlenvoProfileChangeListener::SetSavingDisabled(bool disabled) {
    if (!PlayerProgressService::IsValid()) return;
    if (engine::Ref<PlayerProgressService> progress = PlayerProgressService::Instance())
        progress->DisableSaving = disabled;
}

engine::Routine QNPlenvoProfileChangeListener::FadeAndLoadProfile() {
    _switching = true;
    _changedAgain = false;
    if (InputService::IsValid()) InputService::Instance()->Disable();
    if (!PlayerProgressService::IsValid())
        D::Error("Plenvo", "Profile switch: no player progress service; nothing to hold or reset");
    // The handler already reports the new player while memory still holds the old player's
    // progress. Saving stays off from here until the loop below has ended, so that the two cannot
    // mix.
    SetSavingDisabled(true);

    if (UIService* ui = UIService::Instance()) {
        // The fade runs on the UI host, not nested here: a scene load that takes the host away ends
        // the fade, and the switch goes on from the next step instead of waiting for ever.
        const std::shared_ptr<engine::RoutineHandle> fade = ui->StartCoroutine(ui->RunFade(
            engine::Color(0.0f, 0.0f, 0.0f, 0.0f), engine::Color(0.0f, 0.0f, 0.0f, 1.0f), kFadeSeconds));
        // Waits for the fade's own coroutine to end in whatever way; the status then tells a
        // completed fade from one that was stopped.
        co_yield fade;
        if (fade && fade->Status() != engine::RoutineStatus::Finished)
            D::Error("Plenvo", "Profile switch: the fade to black was cut short; the switch goes on");
    } else {
        D::Error("Plenvo", "Profile switch: no UI service in the scene; switching without the fade");
    }

    // Each pass resets and synchronises once. If p1 becomes p2 and p3 is reported while p2's slots
    // are awaited, the first pass finishes, finds the flag set and a second pass runs before any
    // scene is loaded.
    do {
        // Cleared before the reset. A change reported during the fade is covered by the pass now
        // starting, while one reported after this point needs another pass.
        _changedAgain = false;
        const engine::Ref<CloudService> cloud = CloudService::Instance();
        if (cloud)
            cloud->ResetAndReinitialise();
        else
            D::Error("Plenvo", "Profile switch: no cloud service; only the progress in memory is reset");

        // Shared with the completion, which may come after this routine is gone.
        auto synchronised = std::make_shared<bool>(false);
        // Captures the flag by value and nothing of the listener, so an answer that arrives after
        // OnDestroy touches no dead object. It still resets the progress.
        auto complete = [synchronised](ResultCode result, const std::vector<std::string>&) {
            // The reset has already let go of the previous player's records: stopping here would leave
            // the player on a black screen with saving off, so a failed synchronisation goes on with the
            // device copies, as the launcher does.
            if (!ResultCodeUtils::IsSuccess(result))
                D::Error("Plenvo",
                         "Profile switch: save slot synchronisation failed; the device copies stand");
            if (PlayerProgressService::IsValid()) {
                engine::Ref<PlayerProgressService> progress = PlayerProgressService::Instance();
                if (progress->playerProgressCloudSync) progress->playerProgressCloudSync->Clear();
                progress->ResetSaveData();
            }
            *synchronised = true;
        };
        // Null without a cloud service or without a slot system. Both cases call the completion
        // directly, so the wait below ends at once.
        auto* slots = cloud ? cloud->GetSaveSlots() : nullptr;
        if (slots != nullptr) {
            slots->SyncSlots(complete);
        } else {
            if (cloud) D::Error("Plenvo", "Profile switch: no save slot system to synchronise");
            complete(ResultCode::Success, {});
        }
        while (!*synchronised) co_yield engine::WaitNextFrame();
        // Saving is still off during this extra frame, and a change of player reported in it still
        // gets its own pass.
        co_yield engine::WaitNextFrame();
    } while (_changedAgain);

    // Both states are restored before the load is asked for. If the load destroyed this object,
    // OnDestroy would then see no unfinished switch, and a later report can start a new one.
    SetSavingDisabled(false);
    _switching = false;
    GameStart::LoadFirstScene();
}

void QNPlenvoProfileChangeListener::StartAnalytics(const std::string& playerId) {
    GameAnalytics::StartSession(playerId);
}

void QNPlenvoProfileChangeListener::StopAnalytics() {
    GameAnalytics::Stop();
}

// Works in two stages: the locale code map gives a general answer, then a recognised regional
// variant overrides it. "ja" keeps Japanese from the map, while "es-AD" ends as Spanish through
// its variant.
TextLanguage QNPlenvoProfileChangeListener::LanguageOfProfile(std::string_view languageCode) {
    TextLanguage language = TextLanguage::English;
    for (const auto& [mapped, code] : GameSupportedLanguages::TextLanguageLocaleCodeMap()) {
        if (code != languageCode) continue;
        // A code in the map is not enough, as its language must also be supported. "ru" is found
        // but fails this test, so English stands, and the search stops at the matching code either
        // way.
        for (const auto& [name, supported] : GameSupportedLanguages::SupportedLanguages())
            if (supported == mapped) language = mapped;
        break;
    }
    switch (LanguageMapping::CheckVariant(languageCode)) {
        case SpecialLanguageCase::SpanishLatam:
            return TextLanguage::SpanishLatam;
        case SpecialLanguageCase::EuropeanSpanishOrCastilian:
            return TextLanguage::Spanish;
        case SpecialLanguageCase::PortugalPortuguese:
            return TextLanguage::IberianPortuguese;
        case SpecialLanguageCase::BrazilianPortuguese:
            return TextLanguage::BrazilianPortuguese;
        // Simplified Chinese is not among the edition's languages: its players get Traditional.
        case SpecialLanguageCase::SimplifiedChinese:
            return TextLanguage::ChineseTraditional;
        case SpecialLanguageCase::TraditionalChinese:
            return TextLanguage::ChineseTraditional;
        case SpecialLanguageCase::FrenchFrance:
            return TextLanguage::French;
        case SpecialLanguageCase::FrenchCanadian:
            return TextLanguage::French;
        default:
            return language;
    }
}

void QNPlenvoProfileChangeListener::ProfileLocaleChanged(const std::string& languageCode) {
    const TextLanguage language = LanguageOfProfile(languageCode);
    // Stored and flushed before the text service is told to apply its default language. Without a
    // text service the choice is still kept for later.
    SharedPlayerPrefs::SetInt(GameTextService::PLENVO_LANGUAGE, static_cast<std::int32_t>(language));
    SharedPlayerPrefs::Save();
    if (engine::Ref<GameTextService> text = GameTextService::Instance()) text->SetDefaultLanguage();
}
