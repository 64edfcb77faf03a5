/*
 * Hands its game object to the engine's keep-alive call on waking.
 */
#include "game/foundation/services/do_not_destroy.h"

#include "engine/core/game_object.h"

void DoNotDestroy::Awake() {
    engine::GameObject::DontDestroyOnLoad(gameObject());
}
