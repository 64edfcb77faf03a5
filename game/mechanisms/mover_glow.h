#pragma once
// MoverGlow: the glow of one mover's materials while it is hovered or held. Until the glow is wired
// in, its operations change no material.

class Mover;

class MoverGlow {
public:
    void Initialise(Mover* mover);
    void Tick();
    /// Marks the mover hovered for the current frame.
    void OnHover();
};
