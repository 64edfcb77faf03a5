/*
 * Ties C++ types to the text names they are registered under, in one call that runs straight
 * through the list. Enums and records stand ahead of the components that use them, and Door stands
 * ahead of DoortemDoor, which names it as its second type. Keep that order when adding an entry.
 */
#include "game/mechanisms/objects/register_objects_types.h"

#include "game/foundation/services/registration.h"
#include "game/logic/trigger.h"
#include "game/mechanisms/objects/add_all_materials.h"
#include "game/mechanisms/objects/animation_start_offset.h"
#include "game/mechanisms/objects/constant_rotator.h"
#include "game/mechanisms/objects/copy_transform.h"
#include "game/mechanisms/objects/depth_follow.h"
#include "game/mechanisms/objects/door.h"
#include "game/mechanisms/objects/doortem_door.h"
#include "game/mechanisms/objects/double_ended_sausage_block.h"
#include "game/mechanisms/objects/flower_animation_driver.h"
#include "game/mechanisms/objects/gear_driver_group_updater.h"
#include "game/mechanisms/objects/gravity_block.h"
#include "game/mechanisms/objects/lamp_face.h"
#include "game/mechanisms/objects/lamp_object.h"
#include "game/mechanisms/objects/lazy_sweeper.h"
#include "game/mechanisms/objects/mesh_combine_vertex_color_gradient.h"
#include "game/mechanisms/objects/object_teleporter.h"
#include "game/mechanisms/objects/offscreen_disabler.h"
#include "game/mechanisms/objects/particle_action.h"
#include "game/mechanisms/objects/particle_state_persister.h"
#include "game/mechanisms/objects/sausage_block.h"
#include "game/mechanisms/objects/scatter_mesh.h"
#include "game/mechanisms/objects/scatter_paint.h"
#include "game/mechanisms/objects/scripted_visibility_animation.h"
#include "game/mechanisms/objects/sin_rocker.h"
#include "game/mechanisms/objects/transform_follower.h"
#include "game/mechanisms/objects/transform_follower_with_direction.h"
#include "game/mechanisms/objects/transform_offset_cycle.h"
#include "game/mechanisms/objects/transform_oscillator.h"
#include "game/mechanisms/objects/transform_swapper.h"
#include "game/mechanisms/objects/uv_remapper.h"
#include "game/mechanisms/objects/water_plane_generator.h"

void RegisterObjectsTypes() {
    // The names are written by hand and do not follow the C++ spelling: the dot here and the plus
    // in ObjectTeleporter+Position both stand where C++ has two colons. Renaming a class does not
    // change its string, and scene data that uses a string depends on it staying the same.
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
    // A record, since LazySweeperItem is a plain struct without a behaviour's steps. LazySweeper
    // holds such items by value, in firstItem and in sortedItems.
    RegisterRecord<LazySweeperItem>("LazySweeperItem");
    RegisterComponent<LazySweeper>("LazySweeper");
    RegisterComponent<TransformSwapper>("TransformSwapper");
    // Driven blocks and animation drivers.
    RegisterComponent<SausageBlock>("SausageBlock");
    RegisterComponent<DoubleEndedSausageBlock>("DoubleEndedSausageBlock");
    RegisterComponent<GravityBlock>("GravityBlock");
    RegisterComponent<FlowerAnimationDriver>("FlowerAnimationDriver");
    RegisterComponent<GearDriverGroupUpdater>("GearDriverGroupUpdater");
    // Editor-time generators.
    RegisterComponent<WaterPlaneGenerator>("WaterPlaneGenerator");
    // The only method ScatterMesh registers is Scatter, which returns at once while the
    // application is playing.
    RegisterComponent<ScatterMesh>("ScatterMesh");
    RegisterComponent<MeshCombineVertexColorGradient>("MeshCombineVertexColorGradient");
    RegisterComponent<AddAllMaterials>("AddAllMaterials");
    RegisterComponent<UVRemapper>("UVRemapper");
    RegisterComponent<ScatterPaint>("ScatterPaint");
    RegisterComponent<LampObject>("LampObject");
    RegisterComponent<LampFace>("LampFace");
    // ObjectTeleporter stores its startPosition as one of these values; the names None, A and B
    // with the numbers 0, 1 and 2 come from the EnumNames specialization in its header.
    RegisterEnum<ObjectTeleporter::Position>("ObjectTeleporter+Position");
    RegisterComponent<ObjectTeleporter>("ObjectTeleporter");
    RegisterComponent<OffscreenDisabler>("OffscreenDisabler");
    // The fields of this record are listed in the function passed here, whereas LazySweeperItem
    // lists its own in a RegisterType. A field added to AnimationEntry has to be added to this
    // list too, or the registration will not include it.
    RegisterRecord<ScriptedVisibilityAnimation::AnimationEntry>(
        "ScriptedVisibilityAnimation+AnimationEntry", [](auto& t) {
            t.Field("gameObject", &ScriptedVisibilityAnimation::AnimationEntry::gameObject)
                .Field("duration", &ScriptedVisibilityAnimation::AnimationEntry::duration);
        });
    RegisterComponent<ScriptedVisibilityAnimation>("ScriptedVisibilityAnimation");
    // ParticleAction registers methods but no fields, because its list is rebuilt at each Start.
    RegisterComponent<ParticleAction>("ParticleAction");
    RegisterComponent<ParticleStatePersister>("ParticleStatePersister");
    RegisterComponent<AnimationStartOffset>("AnimationStartOffset");
}
