/*
 * Makes the tree levels' component types known under string names. A second template argument
 * names the base class, as with DEPRECATED_GearedNavActivator and DEPRECATED_DraggerActuator, and
 * bases stand ahead of the types that name them. The two general actuators are registered here
 * too, since the tree's slider actuators build on them.
 */
#include "game/logic/tree/register_tree_types.h"

#include "game/foundation/services/registration.h"
#include "game/logic/tree/leaf_growth_behaviour.h"
#include "game/logic/tree/line_helpers.h"
#include "game/logic/tree/nav_level_activator.h"
#include "game/logic/tree/tree_actuators.h"
#include "game/logic/tree/tree_growth_drivers.h"
#include "game/logic/tree/two_sided_scalers.h"
#include "game/mechanisms/drivers/actuator.h"
#include "game/mechanisms/drivers/deprecated_dragger_actuator.h"

void RegisterTreeTypes() {
    using namespace GameLogic;
    // The strings of these first two types lack the GameLogic prefix that the other names carry.
    RegisterComponent<Actuator>("Actuator");
    RegisterComponent<DEPRECATED_DraggerActuator, Actuator>("DEPRECATED_DraggerActuator");
    RegisterComponent<LeafGrowthBehaviour>("GameLogic.LeafGrowthBehaviour");
    RegisterComponent<TreeGrowthDriver>("GameLogic.TreeGrowthDriver");
    // The base, TreeGrowthDriver, is registered just above; a new driver belongs below that line
    // too.
    RegisterComponent<DEPRECATED_TreeLevelDraggers, TreeGrowthDriver>(
        "GameLogic.DEPRECATED_TreeLevelDraggers");
    RegisterComponent<DEPRECATED_TreeLevelRotator, TreeGrowthDriver>("GameLogic.DEPRECATED_TreeLevelRotator");
    RegisterComponent<TreeLevelMovers, TreeGrowthDriver>("GameLogic.TreeLevelMovers");
    RegisterComponent<TreeFromRotate>("GameLogic.TreeFromRotate");
    RegisterComponent<DEPRECATED_LetsHackARotator>("GameLogic.DEPRECATED_LetsHackARotator");
    RegisterComponent<NavLevelActivator>("GameLogic.NavLevelActivator");
    RegisterComponent<DEPRECATED_GearedNavActivator, DEPRECATED_DraggerActuator>(
        "GameLogic.DEPRECATED_GearedNavActivator");
    RegisterComponent<PosMoveActuator, DEPRECATED_DraggerActuator>("GameLogic.PosMoveActuator");
    RegisterComponent<ScaleActuator, DEPRECATED_DraggerActuator>("GameLogic.ScaleActuator");
    RegisterComponent<FadeLineRenderer>("GameLogic.FadeLineRenderer");
    RegisterComponent<LineRendererTransform>("GameLogic.LineRendererTransform");
    // Scenes store this string, so a renamed class must still register under it.
    RegisterComponent<forcescale>("GameLogic.forcescale");
}
