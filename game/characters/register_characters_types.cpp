/*
 * Enters the character components, records and enums into the type registry under fixed names, in
 * one straight run without conditions. Each entry gives the C++ type, its base where one is named,
 * its registered name and, through an optional callback, the members reachable by name. Character
 * bases are registered before the types derived from them, so a new type belongs below its base.
 */
#include "game/characters/register_characters_types.h"

#include "engine/animation/state_machine_behaviour.h"
#include "game/characters/ai_character.h"
#include "game/characters/ai_child_character.h"
#include "game/characters/ai_child_follow_parent_behaviour.h"
#include "game/characters/ai_child_follow_parent_behaviour_new.h"
#include "game/characters/ai_crow_character.h"
#include "game/characters/ai_mother_character.h"
#include "game/characters/ai_story_teller_character.h"
#include "game/characters/ai_totem_character.h"
#include "game/characters/ai_walker_character.h"
#include "game/characters/ai_wolf_character.h"
#include "game/characters/ai_wolf_scared_character.h"
#include "game/characters/base_character_locomotion.h"
#include "game/characters/character_locomotion.h"
#include "game/characters/character_locomotion_audio.h"
#include "game/characters/character_proxy.h"
#include "game/characters/character_save_data.h"
#include "game/characters/character_shadow.h"
#include "game/characters/character_teleporter.h"
#include "game/characters/child_marker_region.h"
#include "game/characters/clear_reset_flag.h"
#include "game/characters/clear_variables.h"
#include "game/characters/crying_system.h"
#include "game/characters/doortem.h"
#include "game/characters/doortem_animate_tint.h"
#include "game/characters/head_interpolation.h"
#include "game/characters/mother_child_character.h"
#include "game/characters/nav_face_character_scaler.h"
#include "game/characters/notify_end_of_anim.h"
#include "game/characters/root_motion_notifier.h"
#include "game/characters/subtracted_character_locomotion.h"
#include "game/characters/totem_character.h"
#include "game/characters/totem_nav_updater.h"
#include "game/characters/totem_pole.h"
#include "game/characters/totem_touch_driver.h"
#include "game/characters/travel_calculator.h"
#include "game/characters/walk_to_random_nav.h"
#include "game/foundation/services/registration.h"
#include "game/logic/save.h"
#include "game/logic/save_data.h"

void RegisterCharactersTypes() {
    // The base named here is the save component, so the locomotions derived from this type are
    // registered as savable through it.
    RegisterComponent<BaseCharacterLocomotion, GameLogic::Save>("BaseCharacterLocomotion", [](auto& t) {
        t.Field("navPermissions", &BaseCharacterLocomotion::navPermissions);
    });
    // Without a callback, an entry adds no members at this point.
    RegisterComponent<CharacterLocomotion, BaseCharacterLocomotion>("CharacterLocomotion");
    RegisterComponent<SubtractedCharacterLocomotion, BaseCharacterLocomotion>(
        "SubtractedCharacterLocomotion");
    // A record rather than a component: plain saved data. The leading underscores are part of the
    // registered field names, so renaming a member must not change its string.
    RegisterRecord<CharacterSaveData, GameLogic::SaveData>("CharacterSaveData", [](auto& t) {
        t.Field("_currentFacePosition", &CharacterSaveData::_currentFacePosition)
            .Field("_currentOrientation", &CharacterSaveData::_currentOrientation);
    });
    // The walker and the other AI characters below build on this entry, some directly and some
    // through the walker.
    RegisterComponent<AICharacter>("AICharacter", [](auto& t) {
        t.Field("baseCharLocomotion", &AICharacter::baseCharLocomotion)
            .Field("debugId", &AICharacter::debugId)
            .Field("exitDoorFaceDistance", &AICharacter::exitDoorFaceDistance);
    });
    // Exposes two methods by name, each with the name of its single parameter. The parameter names
    // are strings too and must be kept in step with the declarations by hand.
    RegisterComponent<AIWalkerCharacter, AICharacter>("AIWalkerCharacter", [](auto& t) {
        t.Method("EnableFaceDirection", &AIWalkerCharacter::EnableFaceDirection, {"enable"})
            .Method("SetFaceTransform", &AIWalkerCharacter::SetFaceTransform, {"faceTransform"});
    });
    // Derives from the walker, not directly from AICharacter, so the walker has to be registered
    // first.
    RegisterComponent<AIChildCharacter, AIWalkerCharacter>("AIChildCharacter");
    // The animator state behaviours that character controllers name.
    RegisterComponent<RootMotionNotifier, engine::StateMachineBehaviour>(
        "RootMotionNotifier", [](auto& t) { t.Field("debugName", &RootMotionNotifier::debugName); });
    // These behaviours sit on animator states, hence the state machine base in place of a
    // component one.
    RegisterComponent<NotifyEndOfAnim, engine::StateMachineBehaviour>("NotifyEndOfAnim");
    RegisterComponent<ClearVariables, engine::StateMachineBehaviour>("ClearVariables");
    RegisterComponent<ClearResetFlag, engine::StateMachineBehaviour>("ClearResetFlag");
    // The totems.
    RegisterComponent<TotemCharacter, BaseCharacterLocomotion>("TotemCharacter");
    RegisterComponent<TotemNavUpdater>("TotemNavUpdater");
    // The pole is registered as a locomotion of its own, beside TotemCharacter and not beneath it.
    RegisterComponent<TotemPole, BaseCharacterLocomotion>("TotemPole");
    RegisterComponent<TotemTouchDriver>("TotemTouchDriver");
    // The class name itself starts with a lower-case letter, and the registered string matches it
    // exactly.
    RegisterComponent<travelCalculator>("travelCalculator");
    // The parent-and-child locomotion kind of the scripted movements.
    RegisterComponent<MotherChildCharacter, BaseCharacterLocomotion>("MotherChildCharacter", [](auto& t) {
        // Just the four public settings are bound. The movement sequence, the rotations, the last
        // path and the links between parent and child are private run-time state and stay out.
        t.Field("duration", &MotherChildCharacter::duration)
            .Field("isParent", &MotherChildCharacter::isParent)
            .Field("moveCloserNavPermissions", &MotherChildCharacter::moveCloserNavPermissions)
            .Field("moveCloserToMother", &MotherChildCharacter::moveCloserToMother);
    });
    // The wolf, whose stepped locomotion walks every step procedurally.
    RegisterComponent<AIWolfCharacter, AIWalkerCharacter>("AIWolfCharacter");
    // The proxy, the presentation and the footsteps.
    RegisterComponent<CharacterProxy, AICharacter>("CharacterProxy");
    RegisterComponent<CharacterShadow>("CharacterShadow");
    RegisterComponent<HeadInterpolation>("HeadInterpolation");
    RegisterComponent<CryingSystem>("CryingSystem");
    // The character and holder references are bound in the class's own RegisterType, not in a
    // callback here.
    RegisterComponent<NavFaceCharacterScaler>("NavFaceCharacterScaler");
    RegisterComponent<CharacterTeleporter>("CharacterTeleporter");
    RegisterEnum<MovementAudioType>("MovementAudioType");
    RegisterComponent<CharacterLocomotionAudio>("CharacterLocomotionAudio");
    // Only the nested enum is registered here, not the behaviour that declares it. The name joins
    // outer and inner type with a plus sign.
    RegisterEnum<AIChildFollowParentBehaviour::FollowStatus>("AIChildFollowParentBehaviour+FollowStatus");
    // The totem's character face.
    RegisterComponent<AITotemCharacter, AICharacter>("AITotemCharacter");
    // The random wander.
    RegisterComponent<WalkToRandomNav>("WalkToRandomNav");
    // Several enums in this function are called State; the outer type's name in front keeps their
    // registered names apart.
    RegisterEnum<WalkToRandomNav::State>("WalkToRandomNav+State");
    // The storyteller.
    RegisterComponent<AIStoryTellerCharacter, AIWalkerCharacter>("AIStoryTellerCharacter");
    // The crow.
    RegisterComponent<AICrowCharacter, AIWalkerCharacter>("AICrowCharacter");
    // The child and the mother.
    RegisterComponent<ChildMarkerRegion>("ChildMarkerRegion");
    // Another type on the walker base, like the child, the wolf, the storyteller and the crow.
    RegisterComponent<AIMotherCharacter, AIWalkerCharacter>("AIMotherCharacter");
    // Registered separately from the FollowStatus enum above: the two behaviours are different
    // classes, and each has its own enum.
    RegisterEnum<AIChildFollowParentBehaviourNew::FollowType>("AIChildFollowParentBehaviourNew+FollowType");
    // The door totem and its tint.
    RegisterRecord<Doortem::WeightedTrigger>("Doortem.WeightedTrigger", [](auto& t) {
        // A trigger's name and its weighting are bound as a pair, so one record describes one
        // weighted choice.
        t.Field("triggerName", &Doortem::WeightedTrigger::triggerName)
            .Field("weighting", &Doortem::WeightedTrigger::weighting);
    });
    // Doortem's nested types are joined with a dot, while the other nested enums here use a plus
    // sign. The names are different strings, so changing the separator changes the registered
    // name.
    RegisterEnum<Doortem::LockState>("Doortem.LockState");
    // Comes after its nested record and enum, so both are already known by the time the component
    // is entered.
    RegisterComponent<Doortem>("Doortem");
    RegisterComponent<DoortemAnimateTint>("DoortemAnimateTint");
    // The wolf's watch and the characters that run away from wolves.
    RegisterEnum<AIWolfCheckCharacterBehaviour::State>("AIWolfCheckCharacterBehaviour+State");
    RegisterComponent<AIWolfScaredCharacter, AIWalkerCharacter>("AIWolfScaredCharacter");
    // As with the wolf's watch, the enum alone is entered for this behaviour.
    RegisterEnum<AIRunAwayFromWolfBehaviour::State>("AIRunAwayFromWolfBehaviour+State");
}
