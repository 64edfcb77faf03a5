/*
 * Awake lets the object holding the run's settings outlive scene changes.
 */
#include "game/devtools/testing/on_deice_performance_integration_test.h"

#include "engine/core/game_object.h"

void OnDeicePerformanceIntegrationTest::Awake() {
    engine::GameObject::DontDestroyOnLoad(gameObject());
}
