#pragma once
// MoverSubMover: what the translator and the rotator share: the reference back to the mover that owns
// them, set in the mover's set-up step.

#include "engine/core/object.h"

class Mover;
class SnapMotion;

class MoverSubMover {
  public:
    void SetMover(Mover* mover) { _mover = mover; }

  protected:
    /// The owning mover; null, with an error line naming the operation, before the mover's set-up.
    Mover* Owner(const char* operation) const;
    /// False, with an error line, for a value that would put NaN or infinity into the transform.
    bool Placeable(float value, const char* operation, const Mover& mover) const;
    /// One error line when a release found no usable notches (the snap then rests where it stands).
    void ReportUnusableSnap(const SnapMotion& snap, const char* spacingField, const Mover& mover) const;

  private:
    engine::Ref<Mover> _mover;
};
