/*
 * Turns a hand-placed marker into an edge of the nearest face holder above it. Init needs the
 * holder's face to exist already; it builds the edge and remembers the holder and the edge's id.
 * TakeEdge then passes ownership on, after which navEdge finds the edge again by that id in the
 * holder's face.
 */
#include "game/world/nav/nav_edge_holder.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/color.h"
#include "engine/render/gizmo_recorder.h"
#include "game/world/nav/nav_edge.h"
#include "game/world/nav/nav_face.h"
#include "game/world/nav/nav_face_holder.h"
#include "tavik-common/core/Console/d.h"

namespace {

constexpr engine::Color kMarkerGizmoColour{0.1f, 0.1f, 0.1f, 0.2f};
constexpr float kMarkerGizmoCubeSize = 0.1f;
constexpr float kMarkerForwardLineLength = 0.25f;

}  // namespace

NavEdgeHolder::NavEdgeHolder() = default;
NavEdgeHolder::~NavEdgeHolder() = default;

// The climb starts at the parent, so a face holder on the marker's own object is not considered.
NavFaceHolder* NavEdgeHolder::FindFaceHolder() const {
    for (const engine::Transform* t = transform()->parent(); t != nullptr; t = t->parent())
        if (auto* holder = t->gameObject()->GetComponent<NavFaceHolder>()) return holder;
    return nullptr;
}

void NavEdgeHolder::Init() {
    NavFaceHolder* holder = FindFaceHolder();
    NavFace* face = holder != nullptr ? holder->navFace() : nullptr;
    if (face == nullptr) {
        D::Error(
            "Nav",
            "NavEdgeHolder " + gameObject()->name +
                (holder == nullptr ? " has no NavFaceHolder above it" : " comes before its holder's face") +
                "; no edge made",
            this);
        return;
    }
    const engine::Transform* holderTransform = holder->transform();
    const engine::Transform* own = transform();
    // A deeper marker is taken by its pose relative to its holder, as a direct child would be.
    const bool directChild = own->parent() == holderTransform;
    const engine::Vector3 localPosition =
        directChild ? own->localPosition() : holderTransform->InverseTransformPoint(own->position());
    // Inverse(holder) * own is the rotation that, applied after the holder's, gives the marker's
    // world rotation back.
    const engine::Quaternion localRotation =
        directChild ? own->localRotation()
                    : engine::Quaternion::Inverse(holderTransform->rotation()) * own->rotation();
    // A repeated Init frees an edge that was not yet taken and makes a new one with its own pose.
    _madeEdge = std::make_unique<NavEdge>(face, localPosition, localRotation);
    _madeEdge->isClosedEdge = isClosedEdge;
    _holder = holder;
    // The id outlasts the handover, when this marker no longer holds a pointer to the edge.
    _edgeId = _madeEdge->id;
}

void NavEdgeHolder::OnDrawGizmos() const {
    const engine::Transform* t = transform();
    const engine::Vector3 position = t->position();
    engine::GizmoRecorder::SetColor(kMarkerGizmoColour);
    engine::GizmoRecorder::DrawCube(position, engine::Vector3::one * kMarkerGizmoCubeSize);
    engine::GizmoRecorder::DrawLine(position, position + t->forward() * kMarkerForwardLineLength);
}

std::unique_ptr<NavEdge> NavEdgeHolder::TakeEdge() {
    // The move leaves _madeEdge null, which switches navEdge to the search by id; a second call
    // returns null.
    return std::move(_madeEdge);
}

NavEdge* NavEdgeHolder::navEdge() const {
    if (_madeEdge != nullptr) return _madeEdge.get();
    const NavFaceHolder* holder = _holder.Get();
    const NavFace* face = holder != nullptr ? holder->navFace() : nullptr;
    const NavFace::EdgeContainer* edges = face != nullptr ? face->edges() : nullptr;
    if (edges == nullptr) return nullptr;
    // Runs over the whole array rather than the counted edges, so an edge that pruning moved
    // behind the count is still found.
    for (int i = 0; i < edges->ArrayLength(); ++i)
        if (NavEdge* edge = (*edges)[i]; edge != nullptr && edge->id == _edgeId) return edge;
    return nullptr;
}
