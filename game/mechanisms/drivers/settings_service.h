#pragma once
// SettingsService: the scene's shared touch tuning and the playtest switches the developer overlay flips.

#include <cstdint>

#include "engine/core/object.h"
#include "engine/reflect/enum_names.h"
#include "game/mechanisms/drivers/drag_input_config.h"
#include "game/mechanisms/drivers/rotate_input_config.h"
#include "tavik-common/core/General/service.h"

class SettingsService : public Service<SettingsService> {
  public:
    enum class PlaytestExperiment : std::int32_t { _1To1MovementCatchUp = 0, _defaultBehaviour = 1 };
    enum class PlaytestExperimentCursor : std::int32_t { _diamond = 0, _circle = 1 };

    engine::Ref<RotateInputConfig> rotateInputConfig;
    engine::Ref<DragInputConfig> dragInputConfig;
    PlaytestExperiment experiment = PlaytestExperiment::_1To1MovementCatchUp;
    PlaytestExperimentCursor experimentCursor = PlaytestExperimentCursor::_diamond;

    PlaytestExperiment Experiment() const { return experiment; }
    void SetExperiment(PlaytestExperiment value) { experiment = value; }
    PlaytestExperimentCursor ExperimentCursor() const { return experimentCursor; }
    void SetExperimentCursor(PlaytestExperimentCursor value) { experimentCursor = value; }

    /// The live service's experiment; the default behaviour without a service. Logs nothing, so a
    /// per-frame reader can call it.
    static PlaytestExperiment CurrentExperiment();

    static void RegisterType(engine::TypeBuilder<SettingsService>& builder);
};

template <>
struct engine::EnumNames<SettingsService::PlaytestExperiment> {
    static constexpr engine::EnumName values[] = {{"_1To1MovementCatchUp", 0}, {"_defaultBehaviour", 1}};
};

template <>
struct engine::EnumNames<SettingsService::PlaytestExperimentCursor> {
    static constexpr engine::EnumName values[] = {{"_diamond", 0}, {"_circle", 1}};
};
