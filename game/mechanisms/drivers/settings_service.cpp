/*
 * Answers which playtest experiment applies and exposes the settings, with their getters and
 * setters, to reflection.
 */
#include "game/mechanisms/drivers/settings_service.h"

#include "engine/reflect/type_builder.h"

SettingsService::PlaytestExperiment SettingsService::CurrentExperiment() {
    const engine::Ref<SettingsService> service = LiveInstance();
    // The two defaults differ: with no live service this gives _defaultBehaviour, while a service
    // whose field was left alone gives _1To1MovementCatchUp, which switches on the faster
    // landscape turning in RotateTouchDriver.
    return service ? service->experiment : PlaytestExperiment::_defaultBehaviour;
}

void SettingsService::RegisterType(engine::TypeBuilder<SettingsService>& builder) {
    builder.Field("rotateInputConfig", &SettingsService::rotateInputConfig)
        .Field("dragInputConfig", &SettingsService::dragInputConfig)
        .Field("experiment", &SettingsService::experiment)
        .Field("experimentCursor", &SettingsService::experimentCursor)
        .Property("Experiment", &SettingsService::Experiment)
        .Property("ExperimentCursor", &SettingsService::ExperimentCursor)
        .Method("SetExperiment", &SettingsService::SetExperiment, {"value"})
        .Method("SetExperimentCursor", &SettingsService::SetExperimentCursor, {"value"});
}
