#include "game/mechanisms/objects/register_objects_types.h"

#include "game/foundation/services/registration.h"
#include "game/logic/trigger.h"
#include "game/mechanisms/objects/constant_rotator.h"
#include "game/mechanisms/objects/copy_transform.h"
#include "game/mechanisms/objects/depth_follow.h"
#include "game/mechanisms/objects/door.h"
#include "game/mechanisms/objects/doortem_door.h"
#include "game/mechanisms/objects/lazy_sweeper.h"
#include "game/mechanisms/objects/sin_rocker.h"
#include "game/mechanisms/objects/transform_follower.h"
#include "game/mechanisms/objects/transform_follower_with_direction.h"
#include "game/mechanisms/objects/transform_offset_cycle.h"
#include "game/mechanisms/objects/transform_oscillator.h"
#include "game/mechanisms/objects/transform_swapper.h"

void RegisterObjectsTypes() {
    RegisterEnum<Door::DoorStartState>("Door.DoorStartState");
    RegisterComponent<Door, GameLogic::Trigger>("Door");
    RegisterComponent<DoortemDoor, Door>("DoortemDoor");
    RegisterComponent<TransformFollower>("TransformFollower");
    RegisterComponent<TransformFollowerWithDirection>("TransformFollowerWithDirection");
    RegisterComponent<CopyTransform>("CopyTransform");
    RegisterComponent<DepthFollow>("DepthFollow");
    RegisterComponent<TransformOscillator>("TransformOscillator");
    RegisterComponent<TransformOffsetCycle>("TransformOffsetCycle");
    RegisterComponent<SinRocker>("SinRocker");
    RegisterComponent<ConstantRotator>("ConstantRotator");
    RegisterRecord<LazySweeperItem>("LazySweeperItem");
    RegisterComponent<LazySweeper>("LazySweeper");
    RegisterComponent<TransformSwapper>("TransformSwapper");
}
