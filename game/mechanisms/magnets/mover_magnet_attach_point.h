#pragma once
// MoverMagnetAttachPoint: an attach point carried by a mover, powered only while that mover moves and
// during the first still frame after it stops, so a block follows a moving mechanism and is let go once
// the mechanism has come to rest. A point whose mover never moves is powered in its first frame only.
// Registered under MagnetAttachPoint's two lists and under MoverMagnetAttachPoint too.

#include "engine/core/object.h"
#include "engine/reflect/type_builder.h"
#include "game/mechanisms/magnets/magnet_attach_point.h"

class Mover;

class MoverMagnetAttachPoint : public MagnetAttachPoint {
  public:
    /// None: the parent's mover is taken at the start step. Without one the power is never changed.
    engine::Ref<Mover> mover;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    /// The power rule.
    void Update() override;

    /// What the editor does when the component is added: takes the parent's mover when none is set.
    void Reset();

    bool powerOffNextFrame() const { return _powerOffNextFrame; }

    static void RegisterType(engine::TypeBuilder<MoverMagnetAttachPoint>& builder);

  private:
    bool _powerOffNextFrame = false;
};
