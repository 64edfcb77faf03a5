#pragma once
// BookShelfRow: a draggable row of books (or, when vertical, the whole shelf). It follows a drag in
// the plane facing the camera through it, along its own axis only, and on release snaps so that its
// book nearest the screen centre comes to the centre. The shelf hands it its drags.

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/math/plane.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "game/foundation/input/i_touch_driver.h"

namespace engine {
class Camera;
template <class T>
class TypeBuilder;
}  // namespace engine
class BookShelfItem;

class BookShelfRow : public engine::Behaviour, public ITouchDriver {
  public:
    /// Moves up and down; otherwise sideways.
    bool vertical = false;

    /// The point of the touch plane under a screen point, in the local space of the row's parent.
    engine::Vector3 ScreenToPlanePointLocal(engine::Vector2 screenPoint) const;

    void TouchBegan(GameTouch& touch) override;
    void TouchStationary(GameTouch&) override {}
    void TouchMoved(GameTouch& touch) override;
    void TouchEnded(GameTouch& touch) override;
    void OnTap(GameTouch&) override {}
    bool Enabled() override { return true; }
    bool CanHandleTap(GameTouch&) override { return false; }
    bool CanHandleDrag(GameTouch&) override { return true; }
    std::string GetDriverName() override;

    bool snapping() const { return _snapping; }
    engine::Vector3 targetPosition() const { return _targetPosition; }

    void Start() override;
    void Update() override;

    static void RegisterType(engine::TypeBuilder<BookShelfRow>& builder);

  private:
    /// x only for a sideways row, y only for a vertical one; z always.
    engine::Vector3 AlongAxis(engine::Vector3 delta) const;

    engine::Vector3 _touchStartPositionLS;
    engine::Vector3 _startPositionLS;
    engine::Vector3 _cameraForward;
    engine::Ref<engine::Camera> _currentCamera;
    engine::Plane _touchPlane;
    std::vector<engine::Ref<BookShelfItem>> _books;
    engine::Vector3 _targetPosition;
    bool _snapping = false;
    float _t = 0.0f;
};
