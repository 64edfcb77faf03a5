/*
 * Turns the state of the sign-in, account, text and attribution services into report lines by
 * comparing it with what was seen after the frame before. AfterFrame handles values that can
 * change back and forth, such as the player, by keeping the last one, and growing records, such as
 * calls and events, by keeping how many were printed. It also collects the ids of players who
 * signed in, which AtEnd uses to look up each one's stored language.
 */
#include "app/plenvo_report.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/io/player_prefs.h"
#include "game/flow/progress/shared_player_prefs.h"
#include "game/foundation/text/game_text_collection.h"
#include "game/foundation/text/game_text_service.h"
#include "game/foundation/text/text_language.h"
#include "platform/attribution/attribution_sdk.h"
#include "platform/plenvo/simulated_service.h"
#include "tavik-common/cloud-core/cloud_service.h"
#include "tavik-common/plenvo/plenvo_profile_handler.h"

namespace app {

// The counter belongs to the caller and is moved on here. With 1 seen and 3 calls made, two lines
// are printed and the counter ends at 3, so the next frame prints nothing new.
void PlenvoReport::ReportCalls(const char* method, int& seen, int frame) {
    const int count = _service.CallCount(method);
    for (; seen < count; ++seen) _sink("plenvo: frame " + std::to_string(frame) + " " + method);
}

void PlenvoReport::AfterFrame() {
    using TavikCommon::PlenvoGames::PlenvoProfileHandler;
    // The frame that just ran is one behind the count; the lower bound keeps it from being -1
    // while the count is still 0.
    const int frame = std::max(0, engine::Time::frameCount() - 1);
    const bool signedIn = PlenvoProfileHandler::IsAuthenticated();
    std::string player;
    if (const engine::Ref<PlenvoProfileHandler> handler = PlenvoProfileHandler::Instance())
        player = handler->CurrentPlayerId().value_or(std::string());
    // A switch to another player keeps the flag up; the new player's profile read is a sign-in too.
    if (signedIn != _signedIn || (signedIn && player != _player)) {
        _signedIn = signedIn;
        _player = signedIn ? player : std::string();
        _sink("plenvo: frame " + std::to_string(frame) + (signedIn ? " signed in " + player : " signed out"));
        // The per-player keys are named after the stored id, which the handler writes at its profile read.
        const std::string stored = engine::PlayerPrefs::GetString(SharedPlayerPrefs::kPlayerIdKey, "");
        // A player who signs in again is not added twice, so AtEnd prints one line per id.
        if (signedIn && std::find(_players.begin(), _players.end(), stored) == _players.end())
            _players.push_back(stored);
    }
    if (const engine::Ref<TavikCommon::Cloud::Core::CloudService> cloud =
            TavikCommon::Cloud::Core::CloudService::Instance()) {
        const std::string account = cloud->AccountId();
        if (account != _account) {
            _account = account;
            _sink("plenvo: frame " + std::to_string(frame) + " account " +
                  (account.empty() ? std::string("none") : account));
        }
    }
    // The table the texts come from: the applied language's own, or the fallback's when it has none.
    std::string texts = "none";
    if (const engine::Ref<GameTextService> text = GameTextService::Instance())
        if (const GameTextCollection* table = text->currentTextCollection())
            texts = std::string(ToString(table->language));
    // Printed when the language of the table in use changes, with "none" standing for no service
    // or no table.
    if (texts != _texts) {
        _texts = texts;
        _sink("plenvo: frame " + std::to_string(frame) + " texts " + texts);
    }
    ReportCalls("showPlenvoAccessButton", _shown, frame);
    ReportCalls("hidePlenvoAccessButton", _hidden, frame);
    const std::vector<platform::plenvo::SentEvent> events = _service.SentEvents();
    for (; _events < events.size(); ++_events)
        _sink("plenvo: frame " + std::to_string(frame) + " event " + events[_events].name);
    const std::vector<std::string>& attribution = platform::attribution::AttributionSdk::calls();
    // Without going back to 0, new entries would stay unprinted until the list had outgrown its
    // old length.
    if (attribution.size() < _attributionSeen) _attributionSeen = 0;  // the record was cleared
    for (; _attributionSeen < attribution.size(); ++_attributionSeen)
        _sink("attribution: frame " + std::to_string(frame) + " " + attribution[_attributionSeen]);
}

void PlenvoReport::AtEnd() {
    for (const std::string& player : _players) {
        const std::string key = player + "_" + std::string(GameTextService::PLENVO_LANGUAGE);
        // A player with no stored language shows as -1. The name in brackets is left out when the
        // number has no name to show.
        const int stored = engine::PlayerPrefs::GetInt(key, -1);
        const std::string_view name = ToString(static_cast<TextLanguage>(stored));
        _sink("plenvo: player " + player + " language " + std::to_string(stored) +
              (name.empty() ? std::string() : " (" + std::string(name) + ")"));
    }
}

}  // namespace app
