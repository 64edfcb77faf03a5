#pragma once
// SampleLauncher: the sample game's launcher scene "PlenvoLogin". It signs in through the cloud service,
// brings the save slots in step with the cloud, marks the profile signed in and starts the analytics
// session for the account when the sign-in succeeded, then hands over to GameStart::LoadFirstScene. A failed
// sign-in still starts the game, offline.

#include "engine/core/behaviour.h"

class SampleLauncher : public engine::Behaviour {
  public:
    void Start() override;

    bool handedOver() const { return _handedOver; }

  private:
    void HandOver(bool signedIn);

    bool _started = false;
    bool _handedOver = false;
};
