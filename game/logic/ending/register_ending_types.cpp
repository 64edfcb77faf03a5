#include "game/logic/ending/register_ending_types.h"

#include "game/foundation/services/registration.h"
#include "game/logic/ending/n_sided_ending_color_set.h"
#include "game/logic/ending/n_sided_ending_material_controller.h"

void RegisterEndingTypes() {
    using namespace GameLogic;
    RegisterComponent<NSidedEndingColorSet>("GameLogic.NSidedEndingColorSet");
    RegisterComponent<NSidedEndingMaterialController>("GameLogic.NSidedEndingMaterialController");
}
