/*
 * Turns a scene object into six walkable faces, set half a block out from its centre. Start makes
 * all six, registers the enabled ones and places them; Update places them again when the transform
 * reports a change. Both clear the transform's hasChanged flag after placing, so an unmoved cube
 * costs one check a frame.
 */
#include "game/world/nav/world_cube.h"

#include "engine/core/transform.h"
#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/quaternion.h"
#include "engine/render/gizmo_recorder.h"
#include "game/devtools/gizmo_extensions.h"
#include "game/world/geometry/geo_constants.h"
#include "game/world/nav/nav_edge.h"
#include "game/world/nav/nav_service.h"

using engine::Quaternion;
using engine::Vector3;

namespace {

constexpr engine::Color kCubeGizmoColour{0.9f, 0.9f, 0.9f, 0.5f};

}  // namespace

WorldCube::WorldCube() = default;
WorldCube::~WorldCube() = default;

void WorldCube::Start() {
    engine::Transform* t = transform();
    NavService* service = NavService::Instance().Get();
    for (int i = 0; i < kFaceCount; ++i) {
        // Each face starts at the cube's centre and is registered with that pose; PlaceFaces below
        // moves it to its side and marks it dirty.
        _navFaces[i] = std::make_unique<NavFace>(t->position(), t->rotation(), true, false);
        if (enabledFaces[i] && service != nullptr) service->RegisterNavFace(_navFaces[i].get());
    }
    PlaceFaces();
    t->hasChanged = false;
}

void WorldCube::Update() {
    engine::Transform* t = transform();
    if (!t->hasChanged) return;
    PlaceFaces();
    t->hasChanged = false;
}

NavFace* WorldCube::navFace(int index) const {
    return index >= 0 && index < kFaceCount ? _navFaces[index].get() : nullptr;
}

void WorldCube::OnDrawGizmos() const {
    engine::GizmoRecorder::SetColor(kCubeGizmoColour);
    GizmoExtensions::DrawCubeUnder(transform()->localToWorldMatrix(), Vector3::one);
}

void WorldCube::PlaceFaces() {
    const engine::Transform* t = transform();
    const Vector3 p = t->position();
    const Quaternion q = t->rotation();
    const Vector3 u = q * Vector3::up;
    const Vector3 r = q * Vector3::right;
    const Vector3 f = q * Vector3::forward;
    // Half a unit from the centre whatever the scale; the side faces turn by the shortest arc from
    // the cube's up to their normal alone.
    const Vector3 normals[kFaceCount] = {u, -u, -r, r, f, -f};
    for (int i = 0; i < kFaceCount; ++i) {
        NavFace* face = _navFaces[i].get();
        if (face == nullptr) continue;
        face->worldPosition = p + normals[i] * kGeoHalfBlock;
        // The top face keeps the cube's whole rotation, including any turn about its own up. For
        // the bottom face the two directions are opposite, so the axis of the half turn is
        // FromToRotation's choice.
        face->worldRotation = i == 0 ? q : Quaternion::FromToRotation(u, normals[i]);
        face->dirty = true;
    }
}
