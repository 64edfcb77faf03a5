/*
 * Makes the object holding the run's settings persist when another scene is loaded.
 */
#include "game/devtools/testing/front_end_performance_test.h"

#include "engine/core/game_object.h"

void FrontEndPerformanceTest::Awake() {
    engine::GameObject::DontDestroyOnLoad(gameObject());
}
