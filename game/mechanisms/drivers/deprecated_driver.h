#pragma once
// DEPRECATED_Driver: the base of the older dragger and rotator drivers. A driver holds a mechanism's
// logical state and turns it into target poses for its actuator, in the actuator's parent space,
// relative to the origin frame read from the actuator at set-up (displacement 0 or angle 0).
//
// World-space queries go through ParentFrame, which reads the actuator's parent pose at most once per
// fixed step: a parent moved between fixed steps is seen up to one step late.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "game/foundation/util/frame_transform.h"
#include "game/mechanisms/drivers/actuator.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class DEPRECATED_Driver : public engine::Behaviour {
  public:
    /// The actuator the driver moves; a driver without one of its kind keeps an identity origin and
    /// pushes no targets.
    engine::Ref<Actuator> actuator;
    /// Set by editor tools while they preview a pose; set-up undoes the preview.
    bool isPreviewing = false;
    /// The actuator's local pose at displacement 0 or angle 0.
    FrameTransform originFrameInParentSpace;

    void Awake() override { UpdateOriginFrame(); }
    void FixedUpdate() override { _parentFrameIsDirty = true; }

    /// Reads the actuator's local pose into originFrameInParentSpace.
    virtual void UpdateOriginFrame() = 0;

    /// World rotation and position of the actuator's parent (identity without one), cached per fixed step.
    const FrameTransform& ParentFrame() const;
    /// ParentFrame x originFrameInParentSpace: the origin in world terms.
    FrameTransform OriginFrameWS() const { return ParentFrame() * originFrameInParentSpace; }

    static void RegisterType(engine::TypeBuilder<DEPRECATED_Driver>& builder);

  protected:
    DEPRECATED_Driver() = default;

  private:
    mutable bool _parentFrameIsDirty = true;
    mutable FrameTransform _parentFrame;
};
