/*
 * Each frame, turns the input mover's displacement or angle into a value for the output mover and
 * writes it there. Start finds the output and takes hold of it; Update then checks that both
 * movers exist, takes hold again if the output was replaced, and only then places it. The gear
 * type decides which input value is read, how it is scaled and which setter receives it. Slide
 * results are folded into the output's limits, while turn results pass through unfolded.
 */
#include "game/mechanisms/drivers/gear_driver.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/gizmo_recorder.h"
#include "game/devtools/editor_style.h"
#include "game/mechanisms/mover/mechanisms_constants.h"
#include "game/mechanisms/mover/mover.h"
#include "tavik-common/core/Console/d.h"

void GearDriver::Start() {
    if (!moverOutput) moverOutput = GetComponent<Mover>();
    if (!moverOutput) {
        // Set here so that HasBothMovers does not report the same missing output again on the
        // first frame.
        _missingMoverReported = true;
        D::Error("DraggersRotators", "GearDriver", gameObject()->name,
                 "has no moverOutput and no Mover on its object; it drives nothing", this);
        return;
    }
    TakeHoldOfOutput();
}

void GearDriver::TakeHoldOfOutput() {
    Mover* output = moverOutput.Get();
    // Remembered so that Update sees a difference only when moverOutput changes; otherwise
    // StartInteraction would run again every frame.
    _heldOutput = output;
    if (output == nullptr) return;
    // Held for good: nothing ends this interaction, so the output never snaps and never sounds.
    output->StartInteraction();
    output->moverAudio.mute = true;
}

void GearDriver::Update() {
    // isActive is tested first, so a switched-off driver neither reports a missing mover nor takes
    // hold of a new output until it is switched on.
    if (!isActive || !HasBothMovers()) return;
    // An output given after the start step is taken hold of like the first one.
    if (_heldOutput != moverOutput) TakeHoldOfOutput();
    SetOutputFromGearing();
}

bool GearDriver::HasBothMovers() {
    if (moverInput && moverOutput) {
        // Cleared once both movers are there, so losing one later is reported again, once.
        _missingMoverReported = false;
        return true;
    }
    if (!_missingMoverReported) {
        _missingMoverReported = true;
        D::Error("DraggersRotators", "GearDriver", gameObject()->name,
                 moverOutput ? "has no moverInput; its output stays where it is"
                             : "has no moverOutput; it drives nothing",
                 this);
    }
    return false;
}

void GearDriver::SetOutputFromGearing() {
    Mover* output = moverOutput.Get();
    // Checked again because this method is public and can be called without passing through
    // Update.
    if (output == nullptr || !moverInput) return;
    const float value = CalculateOutputDisplacementAngle();
    if (HasSlideOutput())
        output->translator.SetDisplacement(value);
    else
        output->rotator.SetRotationToAngle(value);
}

float GearDriver::InputValue() const {
    const Mover* input = moverInput.Get();
    if (input == nullptr) return 0.0f;
    return HasSlideInput() ? input->motionInfo.CurrentDisplacement : input->motionInfo.CurrentAngle;
}

float GearDriver::CalculateOutputDisplacementAngle() {
    const Mover* output = moverOutput.Get();
    if (output == nullptr || !moverInput) return 0.0f;
    const float m = gearedMultiplier;
    const float x = InputValue();
    switch (gearType) {
        case GearType::TranslateToTranslate: {
            float d = x * m;
            // The fold is symmetric about the lower end: with limits 1..3 and x * m = 1, d becomes
            // 0 and folds to 2, where the plain gearing gives 1.
            if (pellamHack) d = output->limits.minDisplacement - d;
            return CalculateLimitedDisplacement(d, output->limits);
        }
        case GearType::TranslateToRotate:
            return x * m * kGearDegreesPerTurn;
        case GearType::RotateToTranslate:
            // Dividing first makes the multiplier units per turn: two turns with m = 0.5 ask for
            // displacement 1 before folding.
            return CalculateLimitedDisplacement(x / kGearDegreesPerTurn * m, output->limits);
        case GearType::RotateToRotate:
            return x * m;
    }
    // Reached only when gearType holds a value outside the enum.
    return 0.0f;
}

float GearDriver::CalculateLimitedDisplacement(float displacement, const MoverLimits& moverLimits) {
    const float min = moverLimits.minDisplacement;
    const float range = moverLimits.maxDisplacement - min;
    // Returning early keeps the division by period below from dividing by zero.
    if (engine::Mathf::Approximately(range, 0.0f)) return min;
    const float period = 2.0f * range;
    const float fromMin = displacement - min;
    // Floor rather than truncation brings values below min into 0..period too. With limits 1..3
    // the period is 4, so displacement 0 gives fromMin -1 and u = 3. The clamp catches rounding at
    // the two ends.
    const float u =
        engine::Mathf::Clamp(fromMin - period * engine::Mathf::Floor(fromMin / period), 0.0f, period);
    // A triangle wave that peaks at u = range. With limits 1..3, u = 1 gives 2, u = 2 gives 3 and
    // u = 3 gives 2 again.
    return min + (range - engine::Mathf::Abs(u - range));
}

void GearDriver::OnDrawGizmos() const {
    const Mover* input = moverInput.Get();
    const Mover* output = moverOutput.Get();
    if (input == nullptr || output == nullptr) return;
    engine::GizmoRecorder::Scope keep;
    engine::GizmoRecorder::SetColor(EditorStyle::Colour::OrangeLink);
    const engine::Vector3 at = output->transform()->position();
    engine::GizmoRecorder::DrawLine(input->transform()->position(), at);
    engine::GizmoRecorder::DrawIcon(at, kGearGizmoIcon);
}

void GearDriver::RegisterType(engine::TypeBuilder<GearDriver>& builder) {
    builder.Field("moverInput", &GearDriver::moverInput)
        .Field("moverOutput", &GearDriver::moverOutput)
        .Field("gearType", &GearDriver::gearType)
        .Field("gearMultiplierType", &GearDriver::gearMultiplierType)
        .Field("gearedMultiplier", &GearDriver::gearedMultiplier)
        .Field("pellamHack", &GearDriver::pellamHack)
        .Field("gearMultiplierNumerator", &GearDriver::gearMultiplierNumerator)
        .Field("gearMultiplierDenominator", &GearDriver::gearMultiplierDenominator)
        .Field("isActive", &GearDriver::isActive)
        .Method("SetGearedMultiplier", &GearDriver::SetGearedMultiplier, {"newValue"})
        .Method("SetActive", &GearDriver::SetActive, {"newIsActive"})
        .Method("EnablePellamHack", &GearDriver::EnablePellamHack)
        .Method("DisablePellamHack", &GearDriver::DisablePellamHack);
}
