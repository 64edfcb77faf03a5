/*
 * Switches the component's own object on as soon as it wakes.
 */
#include "game/front-end/kvr/enable_kvr_object.h"

#include "engine/core/game_object.h"

void EnableKVRObject::Awake() {
    gameObject()->SetActive(true);
}
