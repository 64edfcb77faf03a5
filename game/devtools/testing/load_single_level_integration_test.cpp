/*
 * Awake keeps the owning object alive when a scene load would destroy it.
 */
#include "game/devtools/testing/load_single_level_integration_test.h"

#include "engine/core/game_object.h"

void LoadSingleLevelIntegrationTest::Awake() {
    engine::GameObject::DontDestroyOnLoad(gameObject());
}
