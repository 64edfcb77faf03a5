#pragma once
// MagnetAttachPoint: a point that a swapper block's magnets snap onto, face to face. While enabled it is
// registered with the scene's ComponentRegisterService, under DynamicRegister and under
// MagnetAttachPoint, where magnets find it; only a powered point can be captured, and a held point that
// loses power is let go.
//
// Virtual steps, in order: OnEnable, OnDisable (MoverMagnetAttachPoint adds its own registration).

#include "engine/reflect/type_builder.h"
#include "game/foundation/services/dynamic_register.h"

class MagnetAttachPoint : public DynamicRegister {
  public:
    bool powered = true;

    void OnEnable() override;
    /// Skips the unregistration when the registry service is already gone (scene end).
    void OnDisable() override;

    /// For scene logic.
    void Power() { powered = true; }
    void TurnOff() { powered = false; }

    /// Editor view: a line along the point's forward direction.
    void OnDrawGizmos() const;

    static void RegisterType(engine::TypeBuilder<MagnetAttachPoint>& builder);
};
