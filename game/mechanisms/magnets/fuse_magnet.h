#pragma once
// FuseMagnet: a magnet that joins two swapper blocks for good. Once it holds a point, the swapper block
// above that point takes this magnet's block in (SwapperController::Fuse) and the fuse magnet goes. A
// point with no swapper above it (a plain mover's point), or one on this magnet's own block, fuses
// nothing and the fuse magnet stays. Material changers never count a fuse magnet as on.

#include "engine/reflect/type_builder.h"
#include "game/mechanisms/magnets/magnet.h"

class FuseMagnet : public Magnet {
  public:
    void Magnetise() override;

    static void RegisterType(engine::TypeBuilder<FuseMagnet>&) {}
};
