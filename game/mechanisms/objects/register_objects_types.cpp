#include "game/mechanisms/objects/register_objects_types.h"

#include "game/foundation/services/registration.h"
#include "game/logic/trigger.h"
#include "game/mechanisms/objects/door.h"
#include "game/mechanisms/objects/doortem_door.h"

void RegisterObjectsTypes() {
    RegisterEnum<Door::DoorStartState>("Door.DoorStartState");
    RegisterComponent<Door, GameLogic::Trigger>("Door");
    RegisterComponent<DoortemDoor, Door>("DoortemDoor");
}
