/*
 * Awake marks the owning object to stay loaded between scenes.
 */
#include "game/devtools/testing/performance_integration_test.h"

#include "engine/core/game_object.h"

void PerformanceIntegrationTest::Awake() {
    engine::GameObject::DontDestroyOnLoad(gameObject());
}
