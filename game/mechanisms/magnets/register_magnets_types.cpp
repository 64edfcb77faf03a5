/*
 * Makes the component types of this directory, and one enum, known by name in a single call.
 */
#include "game/mechanisms/magnets/register_magnets_types.h"

#include "game/foundation/services/registration.h"
#include "game/mechanisms/magnets/fuse_magnet.h"
#include "game/mechanisms/magnets/magnet.h"
#include "game/mechanisms/magnets/magnet_attach_point.h"
#include "game/mechanisms/magnets/magnet_material_changer.h"
#include "game/mechanisms/magnets/mover_magnet_attach_point.h"
#include "game/mechanisms/magnets/swapper_controller.h"
#include "game/mechanisms/magnets/swapper_material_changer.h"

void RegisterMagnetsTypes() {
    // The second template argument names the base type. Bases registered here come before the
    // types derived from them: MagnetAttachPoint before MoverMagnetAttachPoint, and Magnet before
    // FuseMagnet.
    RegisterComponent<MagnetAttachPoint, DynamicRegister>("MagnetAttachPoint");
    RegisterComponent<MoverMagnetAttachPoint, MagnetAttachPoint>("MoverMagnetAttachPoint");
    RegisterComponent<Magnet>("Magnet");
    RegisterComponent<FuseMagnet, Magnet>("FuseMagnet");
    RegisterComponent<SwapperController>("SwapperController");
    RegisterComponent<MagnetMaterialChanger>("MagnetMaterialChanger");
    // The enum is nested in the component class, so its name carries the outer name too, joined by
    // a plus sign.
    RegisterEnum<SwapperMaterialChanger::SwapperState>("SwapperMaterialChanger+SwapperState");
    RegisterComponent<SwapperMaterialChanger>("SwapperMaterialChanger");
}
