/*
 * Supplies the answers of a blocker that stops nothing, and passes a question about two edges on
 * to the virtual face form, so overriding that one alone covers both.
 */
#include "game/world/nav/nav_blocker.h"

#include "game/world/nav/nav_edge.h"

bool NavBlocker::IsBlockingConnection(const NavFace*, const NavFace*) const {
    return false;
}

bool NavBlocker::IsBlockingConnection(const NavEdge* edgeA, const NavEdge* edgeB) const {
    if (edgeA == nullptr || edgeB == nullptr) return false;
    return IsBlockingConnection(edgeA->navFace, edgeB->navFace);
}

void NavBlocker::RegisterType(engine::TypeBuilder<NavBlocker>& builder) {
    builder.Field("type", &NavBlocker::type);
}
