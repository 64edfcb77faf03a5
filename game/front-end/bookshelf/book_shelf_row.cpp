/*
 * Slides a row under the finger and, on release, eases it until its nearest book is centred.
 * Screen points are cast onto a plane fixed at Start and turned into the space of the row's
 * parent, the same space as the row's local position, so they can be subtracted and added
 * directly. TouchBegan records the anchors, TouchMoved applies the offset from them, and
 * TouchEnded sets the target that Update moves towards.
 */
#include "game/front-end/bookshelf/book_shelf_row.h"

#include <limits>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/reflect/type_builder.h"
#include "game/foundation/input/game_touch.h"
#include "game/front-end/bookshelf/book_shelf_item.h"
#include "tavik-common/core/Console/d.h"

using engine::Vector2;
using engine::Vector3;

namespace {

Vector2 ScreenCentre() {
    return {static_cast<float>(engine::Screen::width()) * 0.5f,
            static_cast<float>(engine::Screen::height()) * 0.5f};
}

}  // namespace

// Camera, plane and book list are taken once. A different main camera or books added later are not
// picked up. The vertical row's list holds the books of the rows below it as well.
void BookShelfRow::Start() {
    _currentCamera = engine::Ref<engine::Camera>(engine::Camera::main());
    if (!_currentCamera) D::Error("BookShelf", "Row: no main camera; the row cannot follow drags", this);
    _cameraForward = _currentCamera ? _currentCamera->transform()->forward() : Vector3::zero;
    std::vector<BookShelfItem*> books;
    gameObject()->GetComponentsInChildren(books);
    _books.assign(books.begin(), books.end());
    // Plane's constructor normalises; a vanishing forward gives the zero normal.
    _touchPlane = engine::Plane(_cameraForward, transform()->position());
}

// Solves normal · point + distance = 0 along the ray. From origin (0, 0, -10) with direction and
// normal (0, 0, 1) and distance 0, enter is 10 and the point is the zero vector. A ray parallel to
// the plane would divide by zero, so its origin is returned instead.
Vector3 BookShelfRow::ScreenToPlanePointLocal(Vector2 screenPoint) const {
    const engine::Camera* camera = _currentCamera.Get();
    // Returning the row's own position makes the offset in TouchMoved zero, so a row without a
    // camera stays where it is.
    if (camera == nullptr) return transform()->localPosition();
    const engine::Ray ray = camera->ScreenPointToRay({screenPoint.x, screenPoint.y, 0.0f});
    const float d = Vector3::Dot(ray.direction, _touchPlane.normal);
    Vector3 point = ray.origin;
    if (!engine::Mathf::Approximately(d, 0.0f)) {
        const float enter = (-Vector3::Dot(ray.origin, _touchPlane.normal) - _touchPlane.distance) / d;
        point = ray.origin + ray.direction * enter;
    }
    const engine::Transform* parent = transform()->parent();
    return parent != nullptr ? parent->InverseTransformPoint(point) : point;
}

// Removes the movement across the row: (3, 2, 0) becomes (3, 0, 0) for a sideways row and (0, 2,
// 0) for a vertical one.
Vector3 BookShelfRow::AlongAxis(Vector3 delta) const {
    return {vertical ? 0.0f : delta.x, vertical ? delta.y : 0.0f, delta.z};
}

void BookShelfRow::TouchBegan(GameTouch& touch) {
    // Stops a running snap, which would otherwise pull against the finger. The row is then dragged
    // from wherever the snap had brought it.
    _snapping = false;
    _touchStartPositionLS = ScreenToPlanePointLocal(touch.position);
    _startPositionLS = transform()->localPosition();
}

// Adds the whole offset since TouchBegan to the starting position instead of summing small steps,
// so errors do not build up. It relies on TouchBegan having set both anchors for this drag.
void BookShelfRow::TouchMoved(GameTouch& touch) {
    const Vector3 point = ScreenToPlanePointLocal(touch.position);
    transform()->SetLocalPosition(_startPositionLS + AlongAxis(point - _touchStartPositionLS));
}

void BookShelfRow::TouchEnded(GameTouch&) {
    _snapping = true;
    const Vector3 centre = ScreenToPlanePointLocal(ScreenCentre());
    const engine::Transform* parent = transform()->parent();
    Vector3 nearest = Vector3::zero;
    float best = std::numeric_limits<float>::infinity();
    for (const engine::Ref<BookShelfItem>& book : _books) {
        if (!book) continue;
        const Vector3 world = book->transform()->position();
        // Measured in the parent's space, like the centre, so that the difference can be added to
        // the row's local position.
        const Vector3 local = parent != nullptr ? parent->InverseTransformPoint(world) : world;
        const float distance = (local - centre).sqrMagnitude();
        if (distance < best) {
            best = distance;
            nearest = local;
        }
    }
    // Moving the row by centre minus nearest brings that book to the middle. With the centre at x
    // 0 and the book at x 1.2, a sideways row gets a target 1.2 to the left of where it is.
    _targetPosition = transform()->localPosition() + AlongAxis(centre - nearest);
    _t = 0.0f;
}

void BookShelfRow::Update() {
    if (!_snapping) return;
    if (_t < 0.99f) {
        // Each step starts from the current position, not from the release point, so the growing
        // _t compounds and the row closes in faster than a straight blend would. The first step
        // has _t at 0 and does not move it.
        transform()->SetLocalPosition(
            Vector3::Lerp(transform()->localPosition(), _targetPosition, engine::Mathf::Clamp01(_t)));
        // The factor 2 ends the snap after about half a second: at 0.02 s a frame, _t rises by
        // 0.04.
        _t += 2.0f * engine::Time::deltaTime();
    } else {
        // Sets the exact target, so the book ends up centred whatever the frame times were.
        transform()->SetLocalPosition(_targetPosition);
        _snapping = false;
    }
}

std::string BookShelfRow::GetDriverName() {
    return gameObject()->name;
}

void BookShelfRow::RegisterType(engine::TypeBuilder<BookShelfRow>& builder) {
    builder.Field("vertical", &BookShelfRow::vertical).Method("GetDriverName", &BookShelfRow::GetDriverName);
}
