#include "game/front-end/level-select/register_level_select_types.h"

#include "game/foundation/services/registration.h"
#include "game/front-end/level-select/level_select_wheel_controller.h"
#include "game/front-end/level-select/level_select_wheel_face.h"

void RegisterLevelSelectTypes() {
    RegisterRecord<LevelSelectWheelController>("LevelSelectWheelController");
    RegisterComponent<LevelSelectWheelFace>("LevelSelectWheelFace");
}
