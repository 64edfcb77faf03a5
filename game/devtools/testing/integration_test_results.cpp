/*
 * Stores each success report as the reporting object's name and counts reports by exact name
 * match.
 */
#include "game/devtools/testing/integration_test_results.h"

#include <algorithm>

#include "engine/core/game_object.h"

void IntegrationTestResults::ReportPassed(const engine::GameObject* testObject) {
    // A null object still counts as a report, under the empty name.
    _passed.push_back(testObject != nullptr ? testObject->name : std::string());
}

int IntegrationTestResults::PassCount(std::string_view objectName) {
    return static_cast<int>(std::count(_passed.begin(), _passed.end(), objectName));
}
