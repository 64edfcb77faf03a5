/*
 * Works out what a geared driver of the older family reads from its input, by walking the chain of
 * geared inputs to the first plain dragger or rotator and multiplying its value back through the
 * gears. The two lag helpers correct that plain value for an actuator still on its way to its
 * target. ReadGearedInput wraps the walk with a report for looping chains, and DrawGearLink shows
 * one link in the editor.
 */
#include "game/mechanisms/drivers/interactable_util.h"

#include <array>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/gizmo_recorder.h"
#include "game/devtools/editor_style.h"
#include "game/mechanisms/drivers/deprecated_dragger_actuator.h"
#include "game/mechanisms/drivers/deprecated_dragger_geared_driver.h"
#include "game/mechanisms/drivers/deprecated_rotator_actuator.h"
#include "game/mechanisms/drivers/deprecated_rotator_geared_driver.h"
#include "game/mechanisms/drivers/deprecated_rotator_physics_actuator.h"
#include "game/mechanisms/drivers/older_drivers_constants.h"
#include "tavik-common/core/Console/d.h"

namespace {

/// How far the dragger's actuator still has to go, along the driver's world axis.
float DraggerLag(const DEPRECATED_DraggerDriver& driver, const Actuator* inputActuator) {
    const auto* moved = dynamic_cast<const DEPRECATED_DraggerActuator*>(inputActuator);
    if (moved == nullptr) return 0.0f;
    // Positive while the actuator is short of its target along the axis. At displacement 5 with 2
    // still to go, the caller reads 3.
    return engine::Vector3::Dot(moved->GetTargetPosition() - moved->transform()->localPosition(),
                                driver.GetAxisWS());
}

/// How far the rotator's actuator still has to turn, in degrees about the driver's axis; measured the
/// way the physics actuator springs, so the two agree.
float RotatorLag(const DEPRECATED_RotatorDriver& driver, const Actuator* inputActuator) {
    const auto* turned = dynamic_cast<const DEPRECATED_RotatorActuator*>(inputActuator);
    if (turned == nullptr) return 0.0f;
    float angle = 0.0f;
    engine::Vector3 axis;
    if (!DEPRECATED_RotatorPhysicsActuator::RemainingTurn(turned->transform()->localRotation(),
                                                          turned->GetTargetOrientation(), angle, axis))
        return 0.0f;
    // The turn comes back as an angle with its own axis, which may point against the driver's. 30
    // degrees about the opposite axis therefore counts as -30.
    return engine::Vector3::Dot(axis, driver.axis) < 0.0f ? -angle : angle;
}

}  // namespace

float InteractableUtil::CalculateOutputForGearedDriver(const DEPRECATED_Driver* inputDriver,
                                                       const Actuator* inputActuator, float multiplier,
                                                       bool* cycleFound) {
    // The chain is followed by hand rather than by recursion, so a loop in scene data ends here; the
    // multipliers are applied innermost first, as nested calls would.
    std::array<float, kMaxGearChainLength> multipliers;
    int count = 0;
    const DEPRECATED_Driver* driver = inputDriver;
    const Actuator* driverActuator = inputActuator;
    float m = multiplier;
    for (;;) {
        // Tested before the store, so the index stays inside the array. cycleFound is only ever
        // set to true, so the caller must start it at false.
        if (count == kMaxGearChainLength) {
            if (cycleFound != nullptr) *cycleFound = true;
            return 0.0f;
        }
        multipliers[count++] = m;
        // A null driver fails both casts and ends at the final return of 0.
        if (const auto* dragger = dynamic_cast<const DEPRECATED_DraggerDriver*>(driver)) {
            // Must be tested before the plain read, because a geared dragger also passes the outer
            // cast and has to be followed to its input.
            if (const auto* geared = dynamic_cast<const DEPRECATED_DraggerGearedDriver*>(dragger)) {
                driver = geared->inputDriver.Get();
                driverActuator = geared->inputActuator.Get();
                m = geared->gearedMultiplier;
                continue;
            }
            float output = dragger->currentDisplacement() - DraggerLag(*dragger, driverActuator);
            // Runs from the gear nearest the plain input outwards. A dragger at 3 read through
            // gears of 0.5 and then 2 gives 1.5, then 3.
            for (int i = count - 1; i >= 0; --i) output *= multipliers[i];
            return output;
        }
        if (const auto* rotator = dynamic_cast<const DEPRECATED_RotatorDriver*>(driver)) {
            if (const auto* geared = dynamic_cast<const DEPRECATED_RotatorGearedDriver*>(rotator)) {
                driver = geared->inputDriver.Get();
                driverActuator = geared->inputActuator.Get();
                m = geared->gearMultiplier;
                continue;
            }
            // Yields turns, not degrees: an angle of 200 with 20 still to turn gives 180 / 360 =
            // 0.5 before the multipliers.
            float output = (rotator->currentAngle() - RotatorLag(*rotator, driverActuator)) / 360.0f;
            for (int i = count - 1; i >= 0; --i) output *= multipliers[i];
            return output;
        }
        return 0.0f;
    }
}

float InteractableUtil::ReadGearedInput(const engine::Component& driver, const char* category,
                                        const DEPRECATED_Driver* inputDriver, const Actuator* inputActuator,
                                        float multiplier, bool& cycleReported) {
    bool cycle = false;
    const float output = CalculateOutputForGearedDriver(inputDriver, inputActuator, multiplier, &cycle);
    // The flag belongs to the calling driver and is never cleared here, so the error appears once
    // even if the read repeats every frame.
    if (cycle && !cycleReported) {
        cycleReported = true;
        D::Error(category, "The geared inputs of", driver.gameObject()->name,
                 "lead back into a loop; it reads no input.", &driver);
    }
    return output;
}

void InteractableUtil::DrawGearLink(const Actuator* from, const Actuator* to) {
    if (from == nullptr || to == nullptr) return;
    engine::GizmoRecorder::Scope keep;
    // Both positions are in world space, so a matrix left by earlier drawing would displace the
    // line.
    engine::GizmoRecorder::SetMatrix(engine::Matrix4x4::identity);
    engine::GizmoRecorder::SetColor(EditorStyle::Colour::OrangeLink);
    engine::GizmoRecorder::DrawLine(from->transform()->position(), to->transform()->position());
}
