#pragma once
// Mover: a mechanism a player drags or turns. Only the face the frame's final pass needs is declared
// here; the mechanisms fill it in.

#include "engine/core/behaviour.h"

class Mover : public engine::Behaviour {
public:
    /// Detects the characters standing on the mover, once the graph was relinked this frame.
    /// Virtual so the final pass can be shown against a stand-in.
    virtual void FinalUpdate() {}
};
