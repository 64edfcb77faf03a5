#pragma once
// MoverRotator: the turn of one mover: its state (held, snapping or at rest), the snap that settles
// it, and the placement of the object from an angle.

#include "game/mechanisms/mover/mover_sub_mover.h"
#include "game/mechanisms/mover/snap_motion.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class MoverRotator : public MoverSubMover {
  public:
    enum class State { Rest = 0, Controlled = 1, Snapping = 2 };

    MoverRotator();

    SnapMotion snapMotion;

    State CurrentState() const { return _state; }
    bool IsMoving() const { return _state != State::Rest; }
    bool IsControlled() const { return _state == State::Controlled; }
    void StartControl() { _state = State::Controlled; }
    void ForceRest() { _state = State::Rest; }

    /// Sets the angle and turns the object to its initial rotation turned by the angle about the
    /// rotation axis. No clamping or wrapping. A value that is not finite is refused with an error line.
    void SetRotationToAngle(float angle);
    /// Starts snapping from the current angle with the measured rate.
    void EndControl();
    /// Without limitRotation the snap wraps over 0..360 and its notches go on past both ends.
    void StartSnapMotion(SnapMotion& snap, float currentAngle, float momentum, float min, float max);

    /// Once a frame. dt is not used: the snap reads the frame time.
    void Tick(float dt);

    static void RegisterType(engine::TypeBuilder<MoverRotator>& builder);

  private:
    State _state = State::Rest;
};
