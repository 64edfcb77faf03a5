/*
 * Turns the rotator's angle into a pair of neighbouring colour sets and a blend factor, then
 * writes the result to the camera and the frame material. Update does this every frame, and
 * Preview sends a single set down the same path through SetValues.
 */
#include "game/logic/ending/n_sided_ending_material_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/camera.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/logic/ending/n_sided_ending_color_set.h"
#include "game/mechanisms/drivers/deprecated_rotator_driver.h"

namespace GameLogic {

void NSidedEndingMaterialController::Update() {
    if (!rotator || colorSets.empty()) return;
    const int count = static_cast<int>(colorSets.size());
    const float x = rotator->currentAngle() / 180.0f;
    // At 270 degrees x is 1.5, so f is 0.5 and base is 1: sets 1 and 2 are mixed half and half.
    // fmod keeps the sign of x, so f is negative for negative angles.
    const float f = std::fmod(x, 1.0f);
    const float base = x - f;
    int lower = static_cast<int>(base);
    int upper = static_cast<int>(base + 1.0f);
    float t = f;
    // With three sets, 450 degrees gives upper = 3, which is past the end; the pair becomes 1 and
    // 2 with t = 1, showing set 2. The max keeps lower at 0 when there is only one set.
    if (upper > count - 1) {
        lower = std::max(count - 2, 0);
        upper = count - 1;
        t = 1.0f;
    }
    // At -180 degrees or less the index would go negative: those angles show set 0, as just above.
    if (lower < 0) {
        lower = 0;
        upper = 0;
    }
    // Between -180 and 0 degrees the pair is 0 and 1 with a negative t; clamping it to 0 shows set
    // 0, where the unclamped lerp would extrapolate.
    t = std::clamp(t, 0.0f, 1.0f);
    const NSidedEndingColorSet* from = colorSets[lower].Get();
    const NSidedEndingColorSet* to = colorSets[upper].Get();
    // An empty entry on either side keeps the previous colours, even if its weight would be 0.
    if (from == nullptr || to == nullptr) return;
    SetValues(engine::Color::LerpUnclamped(from->clearColor, to->clearColor, t),
              engine::Color::LerpUnclamped(from->frameColorX, to->frameColorX, t),
              engine::Color::LerpUnclamped(from->frameColorY, to->frameColorY, t),
              engine::Color::LerpUnclamped(from->frameColorZ, to->frameColorZ, t));
}

void NSidedEndingMaterialController::SetValues(engine::Color clearColor, engine::Color frameColorX,
                                               engine::Color frameColorY, engine::Color frameColorZ) {
    if (mainCamera) mainCamera->backgroundColor = clearColor;
    if (!frameRenderer) return;
    // This is the shared material, so other renderers using it change colour too.
    engine::Material* material = frameRenderer->sharedMaterial();
    if (material == nullptr) return;
    material->SetColor("_XColor", frameColorX);
    material->SetColor("_YColor", frameColorY);
    material->SetColor("_ZColor", frameColorZ);
}

void NSidedEndingMaterialController::Preview(NSidedEndingColorSet* colorSet) {
    if (colorSet == nullptr) return;
    SetValues(colorSet->clearColor, colorSet->frameColorX, colorSet->frameColorY, colorSet->frameColorZ);
}

void NSidedEndingMaterialController::RegisterType(
    engine::TypeBuilder<NSidedEndingMaterialController>& builder) {
    builder.Field("rotator", &NSidedEndingMaterialController::rotator)
        .Field("mainCamera", &NSidedEndingMaterialController::mainCamera)
        .Field("frameRenderer", &NSidedEndingMaterialController::frameRenderer)
        .Field("colorSets", &NSidedEndingMaterialController::colorSets)
        .Method("SetValues", &NSidedEndingMaterialController::SetValues,
                {"clearColor", "frameColorX", "frameColorY", "frameColorZ"})
        .Method("Preview", &NSidedEndingMaterialController::Preview, {"colorSet"});
}

}  // namespace GameLogic
