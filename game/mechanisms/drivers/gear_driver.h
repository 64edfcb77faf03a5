#pragma once
// GearDriver: couples two mechanisms: every frame the output mover follows the input mover with a
// multiplier, slide to slide, slide to turn, turn to slide or turn to turn. A slide output folds back
// and forth between its ends instead of stopping at them.
//
// The driver takes hold of its output in its start step and never lets go: the output stays
// Controlled (it never snaps, counts as moving and held, and its sound is muted), so
// Mover::WaitUntilRested() on a gear output never ends. The input mover collects the gears it drives
// at its set-up, so a locked output locks its input when the input has lockIfGearIsLocked.

#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/reflect/enum_names.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine
class Mover;
class MoverLimits;

/// Which value of the input is read and which of the output is written.
enum class GearType : std::int32_t {
    TranslateToTranslate = 0,
    TranslateToRotate = 1,
    RotateToTranslate = 2,
    RotateToRotate = 3,
};

/// How the designer entered the multiplier; nothing at run time reads it.
enum class GearMultiplierType : std::int32_t { FloatMultiplier = 0, FractionMultiplier = 1 };

class GearDriver : public engine::Behaviour {
  public:
    engine::Ref<Mover> moverInput;
    /// The mover that follows; unset: the Mover on the driver's own object, found at the start step.
    engine::Ref<Mover> moverOutput;
    GearType gearType = GearType::TranslateToTranslate;
    GearMultiplierType gearMultiplierType = GearMultiplierType::FloatMultiplier;
    /// The one multiplier the gearing uses; the fraction fields are the designer's way of entering it.
    float gearedMultiplier = 1.0f;
    /// TranslateToTranslate only: the output runs the other way from its lower end.
    bool pellamHack = false;
    float gearMultiplierNumerator = 1.0f;
    float gearMultiplierDenominator = 1.0f;
    /// Off: the output stays where it is (and stays Controlled).
    bool isActive = true;

    void Start() override;
    void Update() override;

    /// Places the output at the value CalculateOutputDisplacementAngle gives.
    void SetOutputFromGearing();
    /// The output's displacement (slide outputs) or angle (turn outputs) for the input's current value.
    virtual float CalculateOutputDisplacementAngle();
    /// Folds d into the limits' displacement range: it rises from the lower end to the upper one while
    /// d - min runs over 0..r, falls back over r..2r, and repeats. A zero range gives the lower end.
    static float CalculateLimitedDisplacement(float displacement, const MoverLimits& moverLimits);

    void SetGearedMultiplier(float newValue) { gearedMultiplier = newValue; }
    void SetActive(bool newIsActive) { isActive = newIsActive; }
    void EnablePellamHack() { pellamHack = true; }
    void DisablePellamHack() { pellamHack = false; }

    /// The output writes a displacement (else an angle).
    bool HasSlideOutput() const {
        return gearType == GearType::TranslateToTranslate || gearType == GearType::RotateToTranslate;
    }
    /// The input is read for its displacement (else its angle).
    bool HasSlideInput() const {
        return gearType == GearType::TranslateToTranslate || gearType == GearType::TranslateToRotate;
    }

    /// Editor view: with both movers set, a line from the input to the output and the gear icon at the
    /// output.
    void OnDrawGizmos() const;

    static void RegisterType(engine::TypeBuilder<GearDriver>& builder);

  protected:
    /// The input's value that the gear type reads.
    float InputValue() const;
    /// Both movers are there; the first frame without one says so once.
    bool HasBothMovers();

  private:
    /// StartInteraction and mute on the output.
    void TakeHoldOfOutput();

    engine::Ref<Mover> _heldOutput;
    bool _missingMoverReported = false;
};

template <>
struct engine::EnumNames<GearType> {
    static constexpr engine::EnumName values[] = {{"TranslateToTranslate", 0},
                                                  {"TranslateToRotate", 1},
                                                  {"RotateToTranslate", 2},
                                                  {"RotateToRotate", 3}};
};

template <>
struct engine::EnumNames<GearMultiplierType> {
    static constexpr engine::EnumName values[] = {{"FloatMultiplier", 0}, {"FractionMultiplier", 1}};
};
