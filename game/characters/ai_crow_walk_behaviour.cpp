/*
 * Picks a neighbouring face for the crow on each run and sends it there with an ordinary walk
 * command. The search sorts the usable edges of the current face into four slots relative to the
 * heading and takes the first filled one. The edge's forward then becomes the new heading, which
 * is the only state carried from one run to the next.
 */
#include "game/characters/ai_crow_walk_behaviour.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "game/characters/ai_crow_character.h"
#include "game/characters/base_character_locomotion.h"
#include "game/world/nav/nav_blocker.h"
#include "game/world/nav/nav_edge.h"
#include "game/world/nav/nav_edge_link.h"
#include "game/world/nav/nav_face.h"
#include "game/world/nav/nav_service.h"

// The crow must be non-null, since its transform gives the first heading. Nothing in this class
// changes the Running status afterwards.
AICrowWalkBehaviour::AICrowWalkBehaviour(AICrowCharacter* crow)
    : AIBehaviour(crow), _crowCharacter(crow), _travellingDirection(crow->transform()->forward()) {
    _status = Status::Running;
}

void AICrowWalkBehaviour::Update() {
    AICrowCharacter* crow = _crowCharacter.Get();
    const BaseCharacterLocomotion* locomotion = crow != nullptr ? crow->baseCharLocomotion.Get() : nullptr;
    const NavFace* current = locomotion != nullptr ? locomotion->currentFace() : nullptr;
    // A face can only come from a live locomotion, so past this check navPermissions can be read
    // without another test.
    if (current == nullptr) return;
    NavFace* next = nullptr;
    engine::Vector3 direction = _travellingDirection;
    if (!FindNextFace(current, _travellingDirection, next, direction, locomotion->navPermissions)) return;
    // Stored before the command and kept even if that is refused. After a refused turn, the same
    // edge counts as straight ahead on the next run, so the crow sticks to its choice while that
    // edge stays usable.
    _travellingDirection = direction;
    // Refused while a character stands still there: the next run tries again.
    crow->NavigateTo(next);
}

bool AICrowWalkBehaviour::FindNextFace(const NavFace* currentFace, engine::Vector3 currentDirection,
                                       NavFace*& nextFace, engine::Vector3& nextDirection,
                                       std::int32_t navPermissions) {
    if (currentFace == nullptr || currentFace->edges() == nullptr) return false;
    // A heading without length cannot rank the edges as ahead, side or back.
    if (engine::Mathf::Approximately(currentDirection.magnitude(), 0.0f)) return false;
    const engine::Ref<NavService> service = NavService::Instance();
    if (!service) return false;
    const engine::Vector3 d = currentDirection.normalized();
    const engine::Vector3 up = currentFace->worldUp;
    // In order of preference: straight ahead, the first side, the other side, back.
    struct Candidate {
        NavFace* face = nullptr;
        engine::Vector3 direction;
    };
    Candidate candidates[4];
    const NavFace::EdgeContainer& edges = *currentFace->edges();
    for (int i = 0; i < edges.Length(); ++i) {
        const NavEdge* edge = edges[i];
        if (edge == nullptr || edge->connectedEdges.empty()) continue;
        // Only the first connection of an edge is considered.
        const NavEdge* connected = edge->connectedEdges.front();
        // Blockers of other types are ignored, as are references that no longer resolve.
        const bool blocked =
            std::any_of(service->navBlocker().begin(), service->navBlocker().end(),
                        [&](const engine::Ref<NavBlocker>& blocker) {
                            const NavBlocker* live = blocker.Get();
                            return live != nullptr && live->HasType(NavBlockerType::Crow) &&
                                   live->IsBlockingConnection(edge->navFace, connected->navFace);
                        });
        if (blocked) continue;
        const NavEdgeLink* link = service->GetLink(edge, connected);
        // Unusable edges drop out before they can claim a slot, so a closed way ahead turns the
        // crow instead of stopping it.
        if (link == nullptr || !link->IsPermissionValid(navPermissions)) continue;
        const engine::Vector3 f = edge->worldForward;
        const float along = engine::Vector3::Dot(d, f);
        int slot = -1;
        // Both vectors need unit length for the dot product to be 1 straight ahead and -1 straight
        // back, which is why the heading was normalised.
        if (engine::Mathf::Approximately(along, 1.0f)) {
            slot = 0;
        } else if (engine::Mathf::Approximately(along, -1.0f)) {
            slot = 3;
        } else {
            // The sign tells the sides apart. With heading (0, 0, 1) and up (0, 1, 0), an edge
            // facing (1, 0, 0) gives -1 and takes slot 1, while (-1, 0, 0) gives 1 and takes slot
            // 2. A diagonal edge gives about 0.7 either way and is left out.
            const float side = engine::Vector3::Dot(engine::Vector3::Cross(f, d), up);
            if (engine::Mathf::Approximately(side, -1.0f))
                slot = 1;
            else if (engine::Mathf::Approximately(side, 1.0f))
                slot = 2;
        }
        // The first edge found for a slot keeps it, so container order settles ties.
        if (slot < 0 || candidates[slot].face != nullptr) continue;
        candidates[slot] = {connected->navFace, f};
        // Nothing outranks straight ahead, so the remaining edges need no look.
        if (slot == 0) break;
    }
    for (const Candidate& candidate : candidates) {
        if (candidate.face == nullptr) continue;
        nextFace = candidate.face;
        nextDirection = candidate.direction;
        return true;
    }
    return false;
}
