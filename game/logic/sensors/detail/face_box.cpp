/*
 * Builds a sensor's box, lists the navigation faces standing in it and looks a face up in such a
 * list.
 */
#include "game/logic/sensors/detail/face_box.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "game/world/nav/nav_constants.h"
#include "game/world/nav/nav_face.h"
#include "game/world/nav/nav_service.h"

namespace GameLogic::detail {

engine::Bounds BoxAround(const engine::Transform& transform, engine::Vector3 size) {
    return engine::Bounds(transform.position(), size);
}

void ReserveFaceRoom(std::vector<NavFace*>& faces) {
    faces.reserve(kNavFaceCapacity);
}

void GatherFacesInBox(const engine::Bounds& box, std::vector<NavFace*>& inside) {
    // Cleared before the service is looked up, so a missing service leaves no faces from an
    // earlier ask; clearing keeps the reserved room.
    inside.clear();
    const engine::Ref<NavService> service = NavService::Instance();
    if (!service) return;
    for (NavFace* face : service->navFaces())
        if (face != nullptr && box.Contains(face->worldPosition)) inside.push_back(face);
}

bool ListHolds(const std::vector<NavFace*>& faces, const NavFace* face) {
    return face != nullptr && std::find(faces.begin(), faces.end(), face) != faces.end();
}

}  // namespace GameLogic::detail
