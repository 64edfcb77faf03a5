/*
 * Registers the level select's types under fixed names in one call; the test scenes make it before
 * they create any of these components.
 */
#include "game/front-end/level-select/register_level_select_types.h"

#include "game/foundation/services/registration.h"
#include "game/front-end/level-select/level_select_book_saver.h"
#include "game/front-end/level-select/level_select_controller.h"
#include "game/front-end/level-select/level_select_diaroma.h"
#include "game/front-end/level-select/level_select_line.h"
#include "game/front-end/level-select/level_select_mandala_button.h"
#include "game/front-end/level-select/level_select_mandala_controller.h"
#include "game/front-end/level-select/level_select_quit_app.h"
#include "game/front-end/level-select/level_select_wheel_controller.h"
#include "game/front-end/level-select/level_select_wheel_face.h"

void RegisterLevelSelectTypes() {
    // Registered as a record, not a component, because it is held as a member of the level
    // select's controller and has no game object of its own.
    RegisterRecord<LevelSelectWheelController>("LevelSelectWheelController");
    RegisterComponent<LevelSelectWheelFace>("LevelSelectWheelFace");
    RegisterComponent<LevelSelectLine>("LevelSelectLine");
    RegisterComponent<LevelSelectDiaroma>("LevelSelectDiaroma");
    RegisterComponent<LevelSelectController>("LevelSelectController");
    RegisterComponent<LevelSelectBookSaver>("LevelSelectBookSaver");
    RegisterComponent<LevelSelectQuitApp>("LevelSelectQuitApp");
    // The nested enum's name is written with a dot. The strings are separate from the C++ names,
    // so renaming a class leaves its registered name as it was.
    RegisterEnum<LevelSelectMandalaController::DebugBehaviour>("LevelSelectMandalaController.DebugBehaviour");
    RegisterComponent<LevelSelectMandalaButton>("LevelSelectMandalaButton");
    RegisterComponent<LevelSelectMandalaController>("LevelSelectMandalaController");
}
