#pragma once
// LoadingScene: the scene shown between two scenes. Only the switch its label reads is declared so far;
// the loading itself comes with the game flow.

#include "engine/core/behaviour.h"

class LoadingScene : public engine::Behaviour {
  public:
    /// Whether the loading scene shows its text; a scene that ends into the level's next one clears it.
    static inline bool textEnabled = true;
    /// Set by the level graphs' social sign-in node; nothing in loading reads it yet.
    static inline bool attemptSignIn = false;
};
