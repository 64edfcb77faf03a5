#pragma once
// QNPlenvoProfileChangeListener: the game's receiver of the profile handler's reports. On a switch of
// player it fades the screen to black, resets the cloud library and the progress in memory and runs
// GameStart::LoadFirstScene again for the new player; it starts and stops analytics with the player id,
// and stores the profile's language as the player's language preference. It belongs on a persistent
// object (the handler's), so that the switch outlives the scene it starts in.

#include <string>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/foundation/text/text_language.h"
#include "tavik-common/plenvo/i_plenvo_profile_change_receiver.h"

namespace TavikCommon::PlenvoGames {
class PlenvoProfileHandler;
}  // namespace TavikCommon::PlenvoGames

class QNPlenvoProfileChangeListener : public engine::Behaviour,
                                      public TavikCommon::PlenvoGames::IPlenvoProfileChangeReceiver {
  public:
    static constexpr float kFadeSeconds = 1.0f;

    void Start() override;
    void OnDestroy() override;

    /// Starts the switch when the two ids differ (ordinal comparison).
    void ProfileChanged(const std::string& currentPlayerId, const std::string& previousPlayerId) override;
    void StartAnalytics(const std::string& playerId) override;
    void StopAnalytics() override;
    /// Stores the profile language under "PLENVO_LANGUAGE" for this player, flushes, and has the text
    /// service apply it.
    void ProfileLocaleChanged(const std::string& languageCode) override;

    engine::Routine FadeAndLoadProfile();

    /// The game language a profile language tag stands for: the locale code map's supported language,
    /// replaced by the regional variants' own; English otherwise.
    static TextLanguage LanguageOfProfile(std::string_view languageCode);

    /// A switch is between its first step and its LoadFirstScene.
    bool switching() const { return _switching; }

  private:
    static void SetSavingDisabled(bool disabled);

    bool _switching = false;
    /// A further change of player reported while a switch runs: the switch resets and synchronises again.
    bool _changedAgain = false;
    engine::Ref<TavikCommon::PlenvoGames::PlenvoProfileHandler> _handler;
};
