/*
 * Finds a path with the fewest face-to-face steps and keeps it for drawing. The search spreads
 * from the start through the partners of each face's edges, noting which face first reached each
 * one; the path is then read backwards from the destination and reversed. It reads the links as
 * they stand, so they must have been made before the call.
 */
#include "game/world/nav/flood_fill_pathfinder.h"

#include <algorithm>
#include <deque>
#include <unordered_map>

#include "engine/math/color.h"
#include "engine/render/gizmo_recorder.h"
#include "game/world/nav/nav_edge.h"
#include "game/world/nav/nav_face.h"
#include "tavik-common/core/Console/d.h"

void FloodFillPathfinder::Awake() {
    _instance = this;
}

void FloodFillPathfinder::PathFromTo(NavFace* start, NavFace* destination) {
    lastPath = {};
    if (start == nullptr || destination == nullptr) {
        D::Error("Navigation", "A flood-fill path was asked for without a start or a destination face");
        return;
    }
    std::deque<NavFace*> queue{start};
    // Doubles as the visited set: a face is queued only when first recorded. The start is not
    // entered here beforehand, so a neighbour may record and queue it once more.
    std::unordered_map<NavFace*, NavFace*> cameFrom;
    while (!queue.empty()) {
        NavFace* current = queue.front();
        queue.pop_front();
        if (current == destination) break;
        for (int i = 0; i < current->EdgeCount(); ++i) {
            for (const NavEdge* linked : current->Edge(i)->connectedEdges) {
                NavFace* next = linked->navFace;
                if (cameFrom.contains(next)) continue;
                cameFrom.emplace(next, current);
                queue.push_back(next);
            }
        }
    }
    lastPath.push_back(destination);
    // The start may have been recorded from a neighbour; it ends the walk back all the same.
    while (lastPath.back() != start) {
        const auto origin = cameFrom.find(lastPath.back());
        // An unreached destination has no entry, so the walk stops at once with the destination
        // alone and the path is cleared below. The size test bounds the walk by the number of
        // recorded faces.
        if (origin == cameFrom.end() || lastPath.size() > cameFrom.size()) break;
        lastPath.push_back(origin->second);
    }
    if (lastPath.back() == start)
        std::reverse(lastPath.begin(), lastPath.end());
    else
        lastPath.clear();
}

void FloodFillPathfinder::OnDrawGizmos() const {
    constexpr float kLift = 0.1f;
    // A line needs two faces. This also keeps the drawing colour untouched when there is nothing
    // to draw.
    if (lastPath.size() < 2) return;
    engine::GizmoRecorder::SetColor(engine::Color(0.0f, 0.0f, 1.0f, 1.0f));
    const engine::Vector3 lift = engine::Vector3::up * kLift;
    for (std::size_t i = 0; i + 1 < lastPath.size(); ++i)
        engine::GizmoRecorder::DrawLine(lastPath[i]->worldPosition + lift,
                                        lastPath[i + 1]->worldPosition + lift);
}

void FloodFillPathfinder::RegisterType(engine::TypeBuilder<FloodFillPathfinder>&) {}
