/*
 * Registers each water component under its "GameLogic." name, with the base named as a second type
 * where there is one. Sensor and WaterSection come before the types built on them. The test scenes
 * call this in every constructor, so it must bear repeated calls.
 */
#include "game/logic/water/register_water_types.h"

#include "game/foundation/services/registration.h"
#include "game/logic/sensor.h"
#include "game/logic/water/drip_water_controller.h"
#include "game/logic/water/water_blocker.h"
#include "game/logic/water/water_fall.h"
#include "game/logic/water/water_level.h"
#include "game/logic/water/water_section.h"
#include "game/logic/water/water_source.h"

void RegisterWaterTypes() {
    using namespace GameLogic;
    RegisterComponent<Sensor>("GameLogic.Sensor");
    RegisterComponent<WaterSection>("GameLogic.WaterSection");
    RegisterComponent<WaterFall, WaterSection>("GameLogic.WaterFall");
    RegisterComponent<WaterLevel>("GameLogic.WaterLevel");
    RegisterComponent<WaterSource>("GameLogic.WaterSource");
    RegisterComponent<WaterBlocker, Sensor>("GameLogic.WaterBlocker");
    RegisterComponent<DripWaterController>("GameLogic.DripWaterController");
}
