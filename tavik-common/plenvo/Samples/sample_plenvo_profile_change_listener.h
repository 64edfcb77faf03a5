#pragma once
// SamplePlenvoProfileChangeListener: the package's example of a profile-change receiver. It is listed
// with the profile handler while it lives; its operations show what a receiver is given and change
// nothing. The game does not use it.

#include <string>

#include "engine/core/behaviour.h"
#include "tavik-common/plenvo/i_plenvo_profile_change_receiver.h"

namespace TavikCommon::PlenvoGames {

class SamplePlenvoProfileChangeListener : public engine::Behaviour, public IPlenvoProfileChangeReceiver {
  public:
    void Start() override;
    void OnDestroy() override;

    void ProfileChanged(const std::string& currentPlayerId, const std::string& previousPlayerId) override;
    void StartAnalytics(const std::string&) override {}
    void StopAnalytics() override {}
    void ProfileLocaleChanged(const std::string& languageCode) override;
};

}  // namespace TavikCommon::PlenvoGames
