#pragma once
// TrailerController: the hook the trailer-capture logic node calls to start and stop a capture. The
// capture itself is done outside the game, so both operations do nothing; nothing assigns Instance,
// and the node reports an error while it is missing.

#include "engine/core/behaviour.h"

class TrailerController : public engine::Behaviour {
  public:
    static inline TrailerController* Instance = nullptr;

    float oldFixedDeltaTime = 0.0f;
    float oldMaximumDeltaTime = 0.0f;

    void StartRecording() {}
    void StopRecording() {}
};
