/*
 * Hands a colour set to the scene's material controller for preview and exposes its fields by
 * name.
 */
#include "game/logic/ending/n_sided_ending_color_set.h"

#include "engine/core/object_search.h"
#include "engine/reflect/type_builder.h"
#include "game/logic/ending/n_sided_ending_material_controller.h"

namespace GameLogic {

void NSidedEndingColorSet::Preview() {
    // The colours are written at once, but the controller's own Update can replace them on its
    // next run, when it has a rotator and sets to blend.
    if (auto* controller = engine::FindObjectOfType<NSidedEndingMaterialController>())
        controller->Preview(this);
}

void NSidedEndingColorSet::RegisterType(engine::TypeBuilder<NSidedEndingColorSet>& builder) {
    builder.Field("clearColor", &NSidedEndingColorSet::clearColor)
        .Field("frameColorX", &NSidedEndingColorSet::frameColorX)
        .Field("frameColorY", &NSidedEndingColorSet::frameColorY)
        .Field("frameColorZ", &NSidedEndingColorSet::frameColorZ)
        .Field("previewButton", &NSidedEndingColorSet::previewButton);
}

}  // namespace GameLogic
