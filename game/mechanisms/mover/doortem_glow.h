#pragma once
// DoortemGlow: the glow of the draggable totem that becomes a door, as MoverGlow is a mover's: half
// strength in a hovered frame, full while a finger holds the totem (or forced), then fading out. The
// totem makes it on construction, initialises it in its set-up step and ticks it every frame.

#include "engine/core/object.h"
#include "game/mechanisms/mover/mover_glow.h"

namespace engine {
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine
class TotemCharacter;

class DoortemGlow : public InteractiveGlow {
  public:
    /// Remembers the totem and, when enabled, makes the copies below transformToSearch or the totem.
    void Initialise(TotemCharacter* doortem);
    void InstantiateGlowMaterials();
    /// Held means the totem is touched.
    void Tick();

    static void RegisterType(engine::TypeBuilder<DoortemGlow>& builder);

  private:
    engine::Ref<TotemCharacter> _doortem;
};
