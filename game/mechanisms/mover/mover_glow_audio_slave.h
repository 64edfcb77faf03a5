#pragma once
// MoverGlowAudioSlave: a sound on its own object while a mover's glow is at full strength (the mover
// is held or forced to glow): it starts when the glow reaches full and stops as soon as it fades.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
template <class T>
class TypeBuilder;
}
class Mover;

class MoverGlowAudioSlave : public engine::Behaviour {
  public:
    /// A glow at least this strong counts as full.
    static constexpr float kFullGlowThreshold = 0.99f;

    engine::Ref<Mover> mover;
    std::string startEvent;
    std::string stopEvent;

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void PlayStart();
    void PlayStop();
    bool eventActive() const { return _eventActive; }

    static void RegisterType(engine::TypeBuilder<MoverGlowAudioSlave>& builder);

  private:
    /// The mover whose glow is read, taken at the start step; the glow lives inside it.
    engine::Ref<Mover> _moverGlow;
    bool _eventActive = false;
};
