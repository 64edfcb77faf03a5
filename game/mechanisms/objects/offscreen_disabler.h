#pragma once
// OffscreenDisabler: deactivates its target's object while the target's box lies off screen and
// activates it while the box overlaps the screen (strictly: a box that only touches the screen's edge is
// off screen). The box is measured once, at the start step, as a rectangle in the camera rig's
// orientation frame; afterwards it follows the target's moves but not its turns or scale.
//
// The target's object is the own one by default: once it is switched off, this component takes no more
// steps, so it stays off until something else switches it on. Without the camera rig (or its orientation
// frame) the component logs once at its start and does nothing; without a main camera it logs once and
// decides nothing until there is one.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/math/rect.h"
#include "engine/math/vector3.h"
#include "engine/reflect/type_builder.h"

namespace engine {
class Transform;
}
class CameraController;

class OffscreenDisabler : public engine::Behaviour {
  public:
    /// The box's edges in the target's local units.
    engine::Vector3 size{10.0f, 10.0f, 10.0f};
    /// The box's centre in the target's local frame.
    engine::Vector3 offset{};
    /// None: the own transform.
    engine::Ref<engine::Transform> target;

    void Start() override;
    void Update() override;

    bool isVisible() const { return _isVisible; }
    /// The box's rectangle in the orientation frame, as it stands after the last step.
    const engine::Rect& rect() const { return _rect; }
    /// The screen's rectangle in the orientation frame, from the main camera's bottom-left pixel to its
    /// top-right one (ordered, so a mirrored view still gives a proper rectangle).
    bool ScreenRect(engine::Rect& out) const;

    /// Editor view when selected: the box as a wire cube in the target's frame, yellow while visible and
    /// grey otherwise.
    void OnDrawGizmosSelected() const;

    static void RegisterType(engine::TypeBuilder<OffscreenDisabler>& builder);

  private:
    bool _isVisible = false;
    engine::Rect _rect;
    engine::Vector3 _rectOrigin;
    engine::Ref<CameraController> _cameraController;
    engine::Vector3 _screenDimension;
    bool _usable = false;
    bool _cameraMissingReported = false;
};
