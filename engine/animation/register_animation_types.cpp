/*
 * Describes the animation and audio types to the type registry by string name, tying their field
 * names to member pointers. A data asset's "type" string is later looked up among these entries,
 * and the values under "fields" are written through the matching member pointers. Registration
 * goes from the engine's own types through enums and plain records to the assets and components.
 * The strings are the stored form, so renaming one here cuts off the files that still use the old
 * spelling.
 */
#include "engine/animation/register_animation_types.h"

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/animator_override_controller.h"
#include "engine/animation/state_machine_behaviour.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/engine_types.h"

namespace engine {

void RegisterAnimationTypes() {
    const std::string m(kEngineModule);
    // The Animator entry stands for the whole set: once that one name is found, everything below
    // is skipped, so registering it elsewhere first would leave the other types unknown.
    if (TypeRegistry::Find("engine.Animator") != nullptr) return;  // already registered since the last reset
    RegisterEngineTypes();  // the asset base lives there; it returns at once when already done

    // The values run in threes, X, Y, Z within position, rotation and scale: LocalEulerY is 4,
    // which is group 4 / 3 = 1 and axis 4 % 3 = 1.
    TypeRegistry::RegisterEnum<ClipProperty>("engine.ClipProperty", m,
                                             {{"LocalPositionX", 0},
                                              {"LocalPositionY", 1},
                                              {"LocalPositionZ", 2},
                                              {"LocalEulerX", 3},
                                              {"LocalEulerY", 4},
                                              {"LocalEulerZ", 5},
                                              {"LocalScaleX", 6},
                                              {"LocalScaleY", 7},
                                              {"LocalScaleZ", 8}});
    TypeRegistry::Register<ClipCurve>("engine.ClipCurve", m)
        .Field("path", &ClipCurve::path)
        .Field("property", &ClipCurve::property)
        .Field("curve", &ClipCurve::curve);
    TypeRegistry::Register<AnimationClip>("engine.AnimationClip", m)
        .Base<ScriptableObject>()
        .Field("length", &AnimationClip::length)
        .Field("loop", &AnimationClip::loop)
        .Field("curves", &AnimationClip::curves);

    // The values have gaps (1, 3, 4, 9), so they are written out and can't be taken from the
    // position in the list; Trigger is fourth but has the value 9.
    TypeRegistry::RegisterEnum<AnimatorControllerParameterType>(
        "engine.AnimatorControllerParameterType", m, {{"Float", 1}, {"Int", 3}, {"Bool", 4}, {"Trigger", 9}});
    // Here 5 is left out: Less is 4 and Equals is 6. Closing the gap would change what a stored
    // number means.
    TypeRegistry::RegisterEnum<AnimatorConditionMode>(
        "engine.AnimatorConditionMode", m,
        {{"If", 1}, {"IfNot", 2}, {"Greater", 3}, {"Less", 4}, {"Equals", 6}, {"NotEqual", 7}});
    TypeRegistry::Register<AnimatorControllerParameter>("engine.AnimatorControllerParameter", m)
        .Field("name", &AnimatorControllerParameter::name)
        .Field("type", &AnimatorControllerParameter::type)
        .Field("defaultFloat", &AnimatorControllerParameter::defaultFloat)
        .Field("defaultInt", &AnimatorControllerParameter::defaultInt)
        .Field("defaultBool", &AnimatorControllerParameter::defaultBool);
    TypeRegistry::Register<AnimatorCondition>("engine.AnimatorCondition", m)
        .Field("parameter", &AnimatorCondition::parameter)
        .Field("mode", &AnimatorCondition::mode)
        .Field("threshold", &AnimatorCondition::threshold);
    TypeRegistry::Register<AnimatorStateTransition>("engine.AnimatorStateTransition", m)
        .Field("to", &AnimatorStateTransition::to)
        .Field("conditions", &AnimatorStateTransition::conditions)
        .Field("exitTime", &AnimatorStateTransition::exitTime)
        .Field("duration", &AnimatorStateTransition::duration)
        .Field("canTransitionToSelf", &AnimatorStateTransition::canTransitionToSelf);
    TypeRegistry::Register<StateBehaviourField>("engine.StateBehaviourField", m)
        .Field("name", &StateBehaviourField::name)
        .Field("value", &StateBehaviourField::value);
    // A behaviour is stored as a type and field values, not as an object, because one controller
    // asset can serve many animators and each builds its own instances from these records.
    TypeRegistry::Register<StateBehaviourEntry>("engine.StateBehaviourEntry", m)
        .Field("type", &StateBehaviourEntry::type)
        .Field("fields", &StateBehaviourEntry::fields);
    TypeRegistry::Register<AnimatorState>("engine.AnimatorState", m)
        .Field("name", &AnimatorState::name)
        .Field("clip", &AnimatorState::clip)
        .Field("speed", &AnimatorState::speed)
        .Field("speedParameter", &AnimatorState::speedParameter)
        .Field("behaviours", &AnimatorState::behaviours)
        .Field("transitions", &AnimatorState::transitions);
    TypeRegistry::Register<AnimatorControllerLayer>("engine.AnimatorControllerLayer", m)
        .Field("name", &AnimatorControllerLayer::name)
        .Field("defaultState", &AnimatorControllerLayer::defaultState)
        .Field("states", &AnimatorControllerLayer::states)
        .Field("anyStateTransitions", &AnimatorControllerLayer::anyStateTransitions);

    // This type has pure virtual functions, so no asset is made of it directly. It is registered
    // as the common base: a load that asks for it can accept a file holding either of the two
    // controller types below.
    TypeRegistry::Register<RuntimeAnimatorController>("engine.RuntimeAnimatorController", m)
        .Base<ScriptableObject>();
    TypeRegistry::Register<AnimatorController>("engine.AnimatorController", m)
        .Base<RuntimeAnimatorController>()
        .Field("parameters", &AnimatorController::parameters)
        .Field("layers", &AnimatorController::layers);
    TypeRegistry::Register<AnimationClipOverride>("engine.AnimationClipOverride", m)
        .Field("original", &AnimationClipOverride::original)
        .Field("clip", &AnimationClipOverride::clip);
    // The builder is kept in a variable so that it can be handed to the class's own static
    // RegisterType. A static member may name private members, which member pointers written in
    // this function could not.
    auto overrideType =
        TypeRegistry::Register<AnimatorOverrideController>("engine.AnimatorOverrideController", m);
    overrideType.Base<RuntimeAnimatorController>();
    AnimatorOverrideController::RegisterType(overrideType);
    TypeRegistry::Register<StateMachineBehaviour>("engine.StateMachineBehaviour", m).Base<ScriptableObject>();

    auto animationType = TypeRegistry::Register<Animation>("engine.Animation", m);
    animationType.Base<Behaviour>();
    Animation::RegisterType(animationType);
    // This is the entry the check at the top looks for, and it is not the last one. A return
    // placed between here and the end would leave the audio types out of later calls too.
    auto animatorType = TypeRegistry::Register<Animator>("engine.Animator", m);
    animatorType.Base<Behaviour>();
    Animator::RegisterType(animatorType);

    // The clip's name is not among the fields because the loader sets it from the last part of the
    // resource name: "Sounds/Cry" gives "Cry".
    TypeRegistry::Register<AudioClip>("engine.AudioClip", m)
        .Base<ScriptableObject>()
        .Field("length", &AudioClip::length);
    // Only the settings are registered. Whether the source is playing, and since when, stays out
    // of the data, so a newly made source is silent until Play.
    TypeRegistry::Register<AudioSource>("engine.AudioSource", m)
        .Base<Behaviour>()
        .Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("loop", &AudioSource::loop);
}

}  // namespace engine
