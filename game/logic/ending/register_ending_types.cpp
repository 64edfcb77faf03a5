/*
 * Registers the ending's component types and the HexObject record under their "GameLogic." names,
 * in one call.
 */
#include "game/logic/ending/register_ending_types.h"

#include "engine/core/transform.h"
#include "engine/render/trail_renderer.h"
#include "game/foundation/services/registration.h"
#include "game/logic/ending/ending_hex.h"
#include "game/logic/ending/hex_object.h"
#include "game/logic/ending/n_sided_ending_color_set.h"
#include "game/logic/ending/n_sided_ending_material_controller.h"
#include "game/logic/ending/touch_hex.h"
#include "game/logic/sensor.h"

void RegisterEndingTypes() {
    using namespace GameLogic;
    RegisterComponent<NSidedEndingColorSet>("GameLogic.NSidedEndingColorSet");
    RegisterComponent<NSidedEndingMaterialController>("GameLogic.NSidedEndingMaterialController");
    RegisterComponent<Sensor>("GameLogic.Sensor");
    // HexObject is a plain struct without a RegisterType of its own, so its fields are listed
    // here; a new field that should be registered has to be added to this list.
    RegisterRecord<HexObject>("GameLogic.HexObject", [](auto& t) {
        t.Field("distanceFromCenter", &HexObject::distanceFromCenter)
            .Field("hexTransform", &HexObject::hexTransform)
            .Field("hexRenderer", &HexObject::hexRenderer);
    });
    RegisterComponent<TouchHex>("GameLogic.TouchHex");
    // Sensor is passed as the base type, matching the class declaration, and is registered above.
    RegisterComponent<EndingHex, Sensor>("GameLogic.EndingHex");
}
