/*
 * Gives a scene object one walkable face, made and registered in Init, then kept at the object's
 * pose by Update.
 */
#include "game/world/world_face.h"

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/world/nav_edge.h"
#include "game/world/nav_service.h"

void WorldFace::Start() { Init(); }

void WorldFace::Init() {
    engine::Transform* t = transform();
    _navFace = std::make_unique<NavFace>(t->position(), t->rotation(), true, false);
    _navFace->name = gameObject()->name;
    if (NavService* service = NavService::Instance().Get()) service->RegisterNavFace(_navFace.get());
    t->hasChanged = false;
}

void WorldFace::Update() {
    engine::Transform* t = transform();
    // Before Init there is no face to move, and the flag is left set until Init reads the pose and
    // clears it.
    if (!t->hasChanged || _navFace == nullptr) return;
    _navFace->dirty = true;
    _navFace->worldPosition = t->position();
    _navFace->worldRotation = t->rotation();
    t->hasChanged = false;
}
