#pragma once
// MoverAudio: the sound of one mover (start and stop events, speed, angle and position parameters).
// Until the mover's sound is wired in, its operations post nothing.

namespace engine {
class GameObject;
}
class Mover;

class MoverAudio {
public:
    /// The speed, units or degrees per second, that counts as full speed for the speed parameter.
    float maxMoverSpeed = 35.0f;

    void Initialise(Mover* mover, engine::GameObject* object);
    void Tick();
    /// Stops the mover's running sound event, if any.
    void StopAllSounds();
};
