#pragma once
// MoverTranslator: the slide of one mover: its state (held, snapping, wobbling or at rest), the snap
// and wobble that settle it, and the placement of the object from a displacement.

#include "engine/math/vector3.h"
#include "game/mechanisms/mover/mover_sub_mover.h"
#include "game/mechanisms/mover/snap_motion.h"
#include "game/mechanisms/mover/wobble_motion.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class MoverTranslator : public MoverSubMover {
  public:
    enum class State { Rest = 0, Controlled = 1, Snapping = 2, Wobbling = 3 };

    MoverTranslator();

    SnapMotion snapMotion;
    WobbleMotion wobbleMotion;

    State CurrentState() const { return _state; }
    bool IsMoving() const { return _state != State::Rest; }
    bool IsControlled() const { return _state == State::Controlled; }
    void StartControl() { _state = State::Controlled; }
    void ForceRest() { _state = State::Rest; }

    /// Sets the displacement and places the object at the initial position plus the slide axis times
    /// the displacement, turned by the object's current local rotation. No clamping. A value that is
    /// not finite is refused with an error line and the object stays where it is.
    void SetDisplacement(float displacement);
    /// Starts snapping from the current displacement with the measured rate.
    void EndControl();
    void StartSnapMotion(SnapMotion& snap, float currentDisplacement, float momentum, float min, float max);
    /// Starts a wobble toward the nearest whole unit (halves to even) inside the limits.
    void Wobble();

    /// World point of the pivot at the upper (lower) end of the slide.
    engine::Vector3 GetMaxLimitWS() const;
    engine::Vector3 GetMinLimitWS() const;

    /// Once a frame. dt is not used: the snap reads the frame time and the wobble the fixed step.
    void Tick(float dt);

    static void RegisterType(engine::TypeBuilder<MoverTranslator>& builder);

  private:
    State _state = State::Rest;
};
