/*
 * Turns each telemetry event into JSON through the base class's WriteJson, which registers the
 * event's type under its full name on first use and then writes the registered fields. The two
 * events that carry data list their fields in RegisterType; the other four have none and write
 * "{}".
 */
#include "plenvo-sdk/api/in_game_events.h"

namespace Plenvo::Games::Performance::Telemetry {
namespace {

constexpr const char* kNamespace = "Plenvo.Games.Performance.Telemetry.";

// "NewGameStart" gives "Plenvo.Games.Performance.Telemetry.NewGameStart"; the prefix already ends
// in the dot.
std::string FullName(const char* type) {
    return std::string(kNamespace) + type;
}

}  // namespace

std::string NewGameStart::ToJson() const {
    return WriteJson(*this, FullName("NewGameStart"));
}

std::string FirstTimeUserExperienceStart::ToJson() const {
    return WriteJson(*this, FullName("FirstTimeUserExperienceStart"));
}

std::string FirstTimeUserExperienceComplete::ToJson() const {
    return WriteJson(*this, FullName("FirstTimeUserExperienceComplete"));
}

std::string FirstTimeUserExperienceStepComplete::ToJson() const {
    return WriteJson(*this, FullName("FirstTimeUserExperienceStepComplete"));
}

void FirstTimeUserExperienceStepComplete::RegisterType(
    engine::TypeBuilder<FirstTimeUserExperienceStepComplete>& type) {
    // The order of these calls is the order of the JSON keys, and a field without a call here
    // stays out of the JSON.
    type.Field("stepNumber", &FirstTimeUserExperienceStepComplete::stepNumber)
        .Field("stepName", &FirstTimeUserExperienceStepComplete::stepName)
        .Field("stepDesc", &FirstTimeUserExperienceStepComplete::stepDesc);
}

std::string ProgressCheckpointComplete::ToJson() const {
    return WriteJson(*this, FullName("ProgressCheckpointComplete"));
}

void ProgressCheckpointComplete::RegisterType(engine::TypeBuilder<ProgressCheckpointComplete>& type) {
    // The keys are separate texts, so renaming a member leaves its JSON key as it was.
    type.Field("checkpointNumber", &ProgressCheckpointComplete::checkpointNumber)
        .Field("checkpointName", &ProgressCheckpointComplete::checkpointName)
        .Field("checkpointType", &ProgressCheckpointComplete::checkpointType)
        .Field("checkpointDesc", &ProgressCheckpointComplete::checkpointDesc);
}

std::string GameComplete::ToJson() const {
    return WriteJson(*this, FullName("GameComplete"));
}

}  // namespace Plenvo::Games::Performance::Telemetry
