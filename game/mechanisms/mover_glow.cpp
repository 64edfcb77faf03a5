#include "game/mechanisms/mover_glow.h"

// No material is touched yet: there is no glow state to keep.
void MoverGlow::Initialise(Mover* mover) {}
void MoverGlow::Tick() {}
void MoverGlow::OnHover() {}
