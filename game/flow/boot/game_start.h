#pragma once
// GameStart: the first scene's start-up component. Only the global replay flag is declared so far; the
// start-up steps come with the game flow.

#include "engine/core/behaviour.h"

class GameStart : public engine::Behaviour {
  public:
    /// Set while a synchronous replay runs (resume to a checkpoint, level-select rebuild, checkpoint
    /// play-through), clear otherwise; read at the moment of each call. While set, every timed effect
    /// jumps to its end state and makes no sound.
    static inline bool FASTFORWARD = false;
};
