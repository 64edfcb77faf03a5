#pragma once
// MoverAudioSlave: a second, separately configured sound of another mover, posted on this component's
// own object (a sound source placed away from the mechanism, or a second layer of its sound).

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "game/mechanisms/mover/mover_audio.h"

namespace engine {
template <class T>
class TypeBuilder;
}
class Mover;

class MoverAudioSlave : public engine::Behaviour {
  public:
    engine::Ref<Mover> sourceMover;
    MoverAudio moverAudio;

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void RegisterType(engine::TypeBuilder<MoverAudioSlave>& builder);
};
