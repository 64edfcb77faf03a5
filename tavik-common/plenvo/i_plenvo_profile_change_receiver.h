#pragma once
// IPlenvoProfileChangeReceiver: told by PlenvoProfileHandler, on the main thread, when the player of the
// subscription service changes, when analytics should start or stop for a player, and the profile's
// preferred language after every profile read.

#include <string>

namespace TavikCommon::PlenvoGames {

class IPlenvoProfileChangeReceiver {
  public:
    virtual ~IPlenvoProfileChangeReceiver() = default;
    virtual void ProfileChanged(const std::string& currentPlayerId, const std::string& previousPlayerId) = 0;
    virtual void StartAnalytics(const std::string& playerId) = 0;
    virtual void StopAnalytics() = 0;
    virtual void ProfileLocaleChanged(const std::string& languageCode) = 0;
};

}  // namespace TavikCommon::PlenvoGames
