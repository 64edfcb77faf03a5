#include "game/mechanisms/drivers/register_drivers_types.h"

#include "game/foundation/services/registration.h"
#include "game/mechanisms/drivers/animation_gear_driver.h"
#include "game/mechanisms/drivers/bookmark_touch_driver.h"
#include "game/mechanisms/drivers/drag_input_config.h"
#include "game/mechanisms/drivers/drag_touch_driver.h"
#include "game/mechanisms/drivers/ease_driver.h"
#include "game/mechanisms/drivers/gear_driver.h"
#include "game/mechanisms/drivers/interaction_glow.h"
#include "game/mechanisms/drivers/mecanim_gear_driver.h"
#include "game/mechanisms/drivers/ratchet_gear_driver.h"
#include "game/mechanisms/drivers/rotate_input_config.h"
#include "game/mechanisms/drivers/rotate_touch_driver.h"
#include "game/mechanisms/drivers/settings_service.h"
#include "game/mechanisms/mover/mover.h"

void RegisterDriversTypes() {
    RegisterEnum<SettingsService::PlaytestExperiment>("SettingsService+PlaytestExperiment");
    RegisterEnum<SettingsService::PlaytestExperimentCursor>("SettingsService+PlaytestExperimentCursor");
    RegisterEnum<EaseDriver::Direction>("EaseDriver+Direction");
    RegisterEnum<EaseDriver::State>("EaseDriver+State");
    RegisterEnum<EaseDriver::MotionType>("EaseDriver+MotionType");
    RegisterComponent<DragInputConfig>("DragInputConfig");
    RegisterComponent<RotateInputConfig>("RotateInputConfig");
    RegisterComponent<SettingsService>("SettingsService");
    RegisterComponent<DragTouchDriver>("DragTouchDriver");
    RegisterComponent<RotateTouchDriver>("RotateTouchDriver");
    RegisterComponent<EaseDriver>("EaseDriver");
    RegisterComponent<BookmarkTouchDriver>("BookmarkTouchDriver");
    RegisterEnum<GearType>("GearType");
    RegisterEnum<GearMultiplierType>("GearMultiplierType");
    RegisterComponent<GearDriver>("GearDriver");
    RegisterComponent<RatchetGearDriver, GearDriver>("RatchetGearDriver");
    RegisterComponent<AnimationGearDriver>("AnimationGearDriver");
    RegisterComponent<MecanimGearDriver, AnimationGearDriver>("MecanimGearDriver");
    RegisterComponent<InteractionGlow>("InteractionGlow");
}
