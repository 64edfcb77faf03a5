/*
 * Fills the type registry with the touch, ease and bookmark drivers, their tuning and two logic
 * types. RegisterDriverTypes is the entry point: it registers the mover parts first, then the
 * enums, then the behaviours. The enum step checks a type before adding it, which matters because
 * RegisterDriversTypes registers the same five enums under the same names.
 */
#include "game/mechanisms/drivers/register_driver_types.h"

#include "engine/reflect/type_registry.h"
#include "game/foundation/services/register_foundation_types.h"
#include "game/logic/bookmark.h"
#include "game/logic/sequencer_service.h"
#include "game/mechanisms/drivers/bookmark_touch_driver.h"
#include "game/mechanisms/drivers/drag_input_config.h"
#include "game/mechanisms/drivers/drag_touch_driver.h"
#include "game/mechanisms/drivers/ease_driver.h"
#include "game/mechanisms/drivers/rotate_input_config.h"
#include "game/mechanisms/drivers/rotate_touch_driver.h"
#include "game/mechanisms/drivers/settings_service.h"
#include "game/mechanisms/mover/mover.h"
#include "game/mechanisms/mover/register_mover_parts_types.h"

namespace {

using engine::TypeRegistry;
using engine::Unregistered;

void RegisterEnums() {
    // Names and numbers are written out by hand and must match the enum: _1To1MovementCatchUp is 0
    // and _defaultBehaviour is 1, as in SettingsService and its EnumNames table. A changed
    // enumerator has to be changed in all of these places.
    if (Unregistered<SettingsService::PlaytestExperiment>())
        TypeRegistry::RegisterEnum<SettingsService::PlaytestExperiment>(
            "SettingsService+PlaytestExperiment", kGameModule,
            {{"_1To1MovementCatchUp", 0}, {"_defaultBehaviour", 1}});
    if (Unregistered<SettingsService::PlaytestExperimentCursor>())
        TypeRegistry::RegisterEnum<SettingsService::PlaytestExperimentCursor>(
            "SettingsService+PlaytestExperimentCursor", kGameModule, {{"_diamond", 0}, {"_circle", 1}});
    if (Unregistered<EaseDriver::Direction>())
        TypeRegistry::RegisterEnum<EaseDriver::Direction>("EaseDriver+Direction", kGameModule,
                                                          {{"ToMin", 0}, {"ToMax", 1}});
    if (Unregistered<EaseDriver::State>())
        TypeRegistry::RegisterEnum<EaseDriver::State>("EaseDriver+State", kGameModule,
                                                      {{"Rest", 0}, {"Lerping", 1}, {"Reversing", 2}});
    if (Unregistered<EaseDriver::MotionType>())
        TypeRegistry::RegisterEnum<EaseDriver::MotionType>("EaseDriver+MotionType", kGameModule,
                                                           {{"Translate", 0}, {"Rotate", 1}});
}

}  // namespace

void RegisterDriverTypes() {
    RegisterMoverPartsTypes();
    // Runs ahead of the behaviours, since the experiment fields of SettingsService have two of
    // these enum types.
    RegisterEnums();
    RegisterBehaviour<Bookmark>("Bookmark");
    RegisterBehaviour<SequencerService>("SequencerService");
    RegisterBehaviour<DragInputConfig>("DragInputConfig");
    RegisterBehaviour<RotateInputConfig>("RotateInputConfig");
    RegisterBehaviour<SettingsService>("SettingsService");
    RegisterBehaviour<DragTouchDriver>("DragTouchDriver");
    RegisterBehaviour<RotateTouchDriver>("RotateTouchDriver");
    RegisterBehaviour<EaseDriver>("EaseDriver");
    RegisterBehaviour<BookmarkTouchDriver>("BookmarkTouchDriver");
}
