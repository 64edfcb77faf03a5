/*
 * Registers the single-level scripts as components, each under a string that repeats its namespace
 * and class name. The strings are independent of the C++ names, so renaming a class does not
 * change the name it is registered under.
 */
#include "game/logic/levels/register_levels_types.h"

#include "game/foundation/services/registration.h"
#include "game/logic/levels/plinth_char_build_animator.h"
#include "game/logic/levels/small_level_scripts.h"

void RegisterLevelsTypes() {
    using namespace GameLogic;
    RegisterComponent<PlinthCharBuildAnimator>("GameLogic.PlinthCharBuildAnimator");
    RegisterComponent<CharacterWorldWrapping>("GameLogic.CharacterWorldWrapping");
    RegisterComponent<CarsouelBobController>("GameLogic.CarsouelBobController");
    RegisterComponent<ArtGalleryLogic>("GameLogic.ArtGalleryLogic");
    RegisterComponent<LandsEndLogic>("GameLogic.LandsEndLogic");
    RegisterComponent<GardenExpandingTree>("GameLogic.GardenExpandingTree");
    RegisterComponent<IslandsCycler>("GameLogic.IslandsCycler");
    RegisterComponent<RenderTextureSetup>("GameLogic.RenderTextureSetup");
}
