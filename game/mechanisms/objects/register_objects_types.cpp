#include "game/mechanisms/objects/register_objects_types.h"

#include "game/foundation/services/registration.h"
#include "game/mechanisms/objects/door.h"

void RegisterObjectsTypes() {
    RegisterEnum<Door::DoorStartState>("Door.DoorStartState");
    RegisterComponent<Door>("Door");
}
