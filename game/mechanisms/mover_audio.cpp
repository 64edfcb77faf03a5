#include "game/mechanisms/mover_audio.h"

// No sound is posted yet: nothing starts, so nothing needs to be stopped.
void MoverAudio::Initialise(Mover* mover, engine::GameObject* object) {}
void MoverAudio::Tick() {}
void MoverAudio::StopAllSounds() {}
