/*
 * Casts a ray for a screen point onto the rectangle's plane and refines the hit in stages: world
 * point, then local point, then a test against the rectangle's edges. Each stage builds on the one
 * before and returns false as soon as that one fails. Nothing is kept between calls.
 */
#include "engine/ui/rect_transform_utility.h"

#include <cmath>

#include "engine/camera/camera.h"
#include "engine/core/transform.h"
#include "engine/math/ray.h"
#include "engine/ui/rect_transform.h"

namespace engine {

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector3& world) {
    const Transform* t = rect.transform();
    if (t == nullptr) return false;
    Ray ray(Vector3(screenPoint.x, screenPoint.y, 0.0f), Vector3::forward);
    if (camera != nullptr) ray = camera->ScreenPointToRay(Vector3(screenPoint.x, screenPoint.y, 0.0f));
    const Vector3 normal = t->rotation() * Vector3::forward;
    const float facing = Vector3::Dot(ray.direction, normal);
    // A ray nearly parallel to the plane would make the division below explode. Returning here
    // leaves world unwritten.
    if (std::fabs(facing) < 1e-6f) return false;
    // The plane passes through the transform's position. An overlay ray starts at z 0, so an
    // unrotated rectangle at z 5 gives 5 / 1 = 5, and one at z -3 gives -3, which still counts as
    // a hit.
    const float distance = Vector3::Dot(t->position() - ray.origin, normal) / facing;
    world = ray.origin + ray.direction * distance;
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector2& local) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
    const Vector3 p = rect.transform()->InverseTransformPoint(world);
    local = {p.x, p.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                                        const Camera* camera) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
    const Rect r = rect.rect();
    // All four edges are inclusive, so a point on an edge shared by two rectangles lies in both.
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, const Vector3& world) {
    if (camera == nullptr) return {world.x, world.y};
    const Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

}  // namespace engine
