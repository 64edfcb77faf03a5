#include "game/mechanisms/objects/register_objects_types.h"

#include "game/foundation/services/registration.h"
#include "game/logic/trigger.h"
#include "game/mechanisms/objects/animation_start_offset.h"
#include "game/mechanisms/objects/door.h"
#include "game/mechanisms/objects/doortem_door.h"
#include "game/mechanisms/objects/lamp_face.h"
#include "game/mechanisms/objects/lamp_object.h"
#include "game/mechanisms/objects/object_teleporter.h"
#include "game/mechanisms/objects/offscreen_disabler.h"
#include "game/mechanisms/objects/particle_action.h"
#include "game/mechanisms/objects/particle_state_persister.h"
#include "game/mechanisms/objects/scripted_visibility_animation.h"

void RegisterObjectsTypes() {
    RegisterEnum<Door::DoorStartState>("Door.DoorStartState");
    RegisterComponent<Door, GameLogic::Trigger>("Door");
    RegisterComponent<DoortemDoor, Door>("DoortemDoor");
    RegisterComponent<LampObject>("LampObject");
    RegisterComponent<LampFace>("LampFace");
    RegisterEnum<ObjectTeleporter::Position>("ObjectTeleporter+Position");
    RegisterComponent<ObjectTeleporter>("ObjectTeleporter");
    RegisterComponent<OffscreenDisabler>("OffscreenDisabler");
    RegisterRecord<ScriptedVisibilityAnimation::AnimationEntry>(
        "ScriptedVisibilityAnimation+AnimationEntry", [](auto& t) {
            t.Field("gameObject", &ScriptedVisibilityAnimation::AnimationEntry::gameObject)
                .Field("duration", &ScriptedVisibilityAnimation::AnimationEntry::duration);
        });
    RegisterComponent<ScriptedVisibilityAnimation>("ScriptedVisibilityAnimation");
    RegisterComponent<ParticleAction>("ParticleAction");
    RegisterComponent<ParticleStatePersister>("ParticleStatePersister");
    RegisterComponent<AnimationStartOffset>("AnimationStartOffset");
}
