#pragma once
// The project's layer numbers. Scene files store layers as these numbers, so they never change.

namespace engine {

struct Layers {
    static constexpr int kCount = 32;

    // The engine's built-in layers.
    static constexpr int Default = 0;
    static constexpr int TransparentFX = 1;
    /// Left out of ray casts that take the default mask.
    static constexpr int IgnoreRaycast = 2;
    static constexpr int Water = 4;
    static constexpr int UI = 5;

    // The game's layers, from the first user slot on.
    /// Light beams reflect off objects on it.
    static constexpr int Mirror = 8;
    /// Light beams that reach objects on it trigger them.
    static constexpr int LightTrigger = 9;
    /// Characters inside a painting move to it, so only the painting's camera draws them.
    static constexpr int Painting = 10;
};

}  // namespace engine
