/*
 * Turns a step's progress into a world point, and rewrites a step in place for a plain walk or a
 * door crossing. The setters fill the two halves, the progress, the half-way point and the step
 * type together. The position query then picks a half by comparing progress with the half-way
 * point and interpolates between that half's face centre and edges.
 */
#include "game/characters/loco_step.h"

#include <algorithm>

namespace {

float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

engine::Vector3 Lerp(engine::Vector3 a, engine::Vector3 b, float t) {
    return a + (b - a) * t;
}

}  // namespace

void LocoStep::SetStep(NavFace* fromFace, NavEdge* fromFaceEdge, NavFace* toFace, NavEdge* toFaceEdge,
                       float newProgress, float newHalfwayParam) {
    start.Setup(LocoHalfStep::Direction::ToEdge, fromFace, fromFaceEdge);
    end.Setup(LocoHalfStep::Direction::ToFace, toFace, toFaceEdge);
    progress = newProgress;
    halfwayParam = newHalfwayParam;
    // A step is reused, so the type must be reset here or an earlier door crossing would still
    // steer the position.
    locoStepType = LocoStepType::Normal;
}

void LocoStep::SetStepToNavEdge(NavFace* fromFace, NavEdge* fromFaceEdge, NavFace* toFace,
                                NavEdge* toFaceEdge, float newProgress, float newHalfwayParam,
                                LocoStepType atEdge) {
    // The directions are swapped against SetStep. They decide what fromLocator and toLocator
    // return; the position below depends on the type instead.
    start.Setup(LocoHalfStep::Direction::ToFace, fromFace, fromFaceEdge);
    end.Setup(LocoHalfStep::Direction::ToEdge, toFace, toFaceEdge);
    progress = newProgress;
    halfwayParam = newHalfwayParam;
    locoStepType = atEdge;
}

bool LocoStep::Overlaps(const LocoStep& other) const {
    return other.start.face == start.face || start.face == other.end.face || other.start.face == end.face ||
           other.end.face == end.face;
}

engine::Vector3 LocoStep::GetCurrentWorldPosition() const {
    if (start.face == nullptr) return engine::Vector3::zero;
    if (end.face == nullptr || (start.edge == nullptr && end.edge == nullptr))
        return start.face->worldPosition;

    const float p = progress;
    const float h = halfwayParam;
    if (p <= h) {
        const float t = Clamp01(p / h);
        // The edge-crossing half needs both edges; a step made without them walks like a normal one.
        if (locoStepType == LocoStepType::StartAtEdge && start.edge != nullptr && end.edge != nullptr)
            return Lerp(start.edge->worldPosition, end.edge->worldPosition, t);
        // At least one edge exists here, because a step with neither has already returned.
        const NavEdge* toward = start.edge != nullptr ? start.edge : end.edge;
        return Lerp(start.face->worldPosition, toward->worldPosition, t);
    }

    // Rescales the rest of the progress to 0..1: with a half-way point of 0.5, progress 0.75 gives
    // (0.75 - 0.5) / 0.5 = 0.5.
    const float t = Clamp01((p - h) / (1.0f - h));
    if (locoStepType == LocoStepType::EndAtEdge && end.edge != nullptr) {
        // Points from the exit edge through the face centre.
        const engine::Vector3 d = (end.face->worldPosition - end.edge->worldPosition).normalized();
        // The edge lying towards the face from the end edge is the one opposite it.
        if (const NavEdge* far = end.face->GetEdgeClosestToDirection(d); far != nullptr)
            return Lerp(far->worldPosition, end.edge->worldPosition, t);
        return Lerp(end.face->worldPosition, end.edge->worldPosition, t);
    }
    // Starting from the linked edge makes the position jump at the half-way point when the two
    // edges lie apart.
    const NavEdge* from = end.edge != nullptr ? end.edge : start.edge;
    return Lerp(from->worldPosition, end.face->worldPosition, t);
}
