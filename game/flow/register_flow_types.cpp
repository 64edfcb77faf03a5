/*
 * Makes the flow, map, progress and save types known by string name, together with the fields and
 * methods that are to be reachable by name. One function does it all in a single pass: each call
 * gives a type its name, and where members are exposed, a lambda receives the type's description
 * and adds them in a chain. Components, plain records and enums go through different helpers, and
 * a second template argument names a parent type. Nothing is returned or kept here, so the effect
 * lies in what the helpers record.
 */
#include "game/flow/register_flow_types.h"

#include "engine/assets/scriptable_object.h"
#include "game/flow/boot/game_start.h"
#include "game/flow/boot/loading_scene.h"
#include "game/flow/boot/scene_start.h"
#include "game/flow/level/end_sequence.h"
#include "game/flow/level/game_flow_service.h"
#include "game/flow/level/level_sequence.h"
#include "game/flow/level/start_sequence.h"
#include "game/flow/level/storyteller_service.h"
#include "game/flow/map/game_level_structure.h"
#include "game/flow/map/level_map.h"
#include "game/flow/map/scene_list.h"
#include "game/flow/map/scene_list_unlocked_object_switcher.h"
#include "game/flow/progress/level_progress.h"
#include "game/flow/progress/persistent_data.h"
#include "game/flow/progress/player_progress_service.h"
#include "game/flow/progress/time_tracker.h"
#include "game/flow/saves/cloud_saved_game.h"
#include "game/flow/saves/cloud_saved_game_container.h"
#include "game/flow/saves/cloud_storage_plugin_callbacks.h"
#include "game/flow/saves/social_gaming_network.h"
#include "game/foundation/services/registration.h"
#include "game/logic/bookmark.h"

void RegisterFlowTypes() {
    // A name string and a pointer to member are paired by hand. The compiler checks the pointer
    // but not the string, so renaming a member leaves its registered name as it was, and changing
    // the string changes the name under which the field is found. The same holds for the lists
    // below.
    RegisterComponent<SceneList, engine::ScriptableObject>("SceneList", [](auto& t) {
        t.Field("scenes", &SceneList::scenes)
            .Field("eventLinkMap", &SceneList::eventLinkMap)
            .Field("analytics", &SceneList::analytics)
            .Field("skipFirstSceneOnPC", &SceneList::skipFirstSceneOnPC);
    });
    // With no lambda the type is registered by name alone, and no fields or methods are listed for
    // it here.
    RegisterComponent<LevelMap, engine::ScriptableObject>("LevelMap");
    // Registered as a record, not as a component: it is plain data holding a level name, a scene
    // index and a checkpoint.
    RegisterRecord<LevelProgress>("LevelProgress", [](auto& t) {
        t.Field("levelName", &LevelProgress::levelName)
            .Field("currentSceneIndex", &LevelProgress::currentSceneIndex)
            .Field("currentCheckpoint", &LevelProgress::currentCheckpoint);
    });
    // Methods that take an argument also list its name, so the list has to match the parameters:
    // StartSceneList and ResumeSceneList have one, sceneList. The two ForceStartSequence functions
    // are static and need StaticMethod, because their address is an ordinary function pointer and
    // not a pointer to member.
    RegisterComponent<GameFlowService>("GameFlowService", [](auto& t) {
        t.Field("levelMap", &GameFlowService::levelMap)
            .Field("enableStartSequence", &GameFlowService::enableStartSequence)
            .Field("enableEndSequence", &GameFlowService::enableEndSequence)
            .Field("startSequence", &GameFlowService::startSequence)
            .Field("endSequence", &GameFlowService::endSequence)
            .Method("OnContinuePressed", &GameFlowService::OnContinuePressed)
            .Method("GetCurrentLevelName", &GameFlowService::GetCurrentLevelName)
            .Method("EndLevel", &GameFlowService::EndLevel)
            .Method("StartSceneList", &GameFlowService::StartSceneList, {"sceneList"})
            .Method("ResumeSceneList", &GameFlowService::ResumeSceneList, {"sceneList"})
            .Method("QuitCurrentScene", &GameFlowService::QuitCurrentScene)
            .Method("ReloadFrontEndForDebug", &GameFlowService::ReloadFrontEndForDebug)
            .StaticMethod("ForceStartSequence", &GameFlowService::ForceStartSequence)
            .StaticMethod("ForceStartSequenceOff", &GameFlowService::ForceStartSequenceOff);
    });
    // Completing and unlocking a level can be reached by name. Loading, saving and the per-level
    // counters are not listed, so they stay calls made from C++. An overload added to a listed
    // method would make its bare address ambiguous here.
    RegisterComponent<PlayerProgressService>("PlayerProgressService", [](auto& t) {
        t.Field("lastCompletedLevel", &PlayerProgressService::lastCompletedLevel)
            .Field("currentLevel", &PlayerProgressService::currentLevel)
            .Field("lastUnlockedLevel", &PlayerProgressService::lastUnlockedLevel)
            .Field("completedLevels", &PlayerProgressService::completedLevels)
            .Field("unlockedLevels", &PlayerProgressService::unlockedLevels)
            .Field("levelsInProgress", &PlayerProgressService::levelsInProgress)
            .Method("CompleteLevel", &PlayerProgressService::CompleteLevel, {"sceneList"})
            .Method("UnlockLevel", &PlayerProgressService::UnlockLevel, {"sceneList"});
    });
    RegisterRecord<PersistentData>("PersistentData");
    // The tracker's minutes are entries in its PersistentData store under keys built at run time,
    // not members, so no field is listed for them.
    RegisterComponent<TimeTracker>("TimeTracker");
    RegisterComponent<SceneStart>("SceneStart");
    RegisterComponent<SceneListUnlockedObjectSwitcher>("SceneListUnlockedObjectSwitcher");
    // A nested type is registered with a dot where C++ writes a double colon. The text is typed by
    // hand, so it has to be kept in step if the outer type is renamed.
    RegisterRecord<GameLevelStructure::Stream>("GameLevelStructure.Stream", [](auto& t) {
        t.Field("name", &GameLevelStructure::Stream::name)
            .Field("sceneNames", &GameLevelStructure::Stream::sceneNames);
    });
    // An asset type like SceneList and LevelMap, hence the ScriptableObject parent; its streams
    // field is its one listed member.
    RegisterComponent<GameLevelStructure, engine::ScriptableObject>(
        "GameLevelStructure", [](auto& t) { t.Field("streams", &GameLevelStructure::streams); });
    RegisterRecord<CloudSavedGame>("CloudSavedGame");
    RegisterRecord<CloudSavedGameContainer>("CloudSavedGameContainer");
    RegisterComponent<CloudStoragePluginCallbacks>("CloudStoragePluginCallbacks");
    RegisterComponent<SocialGamingNetwork>("SocialGamingNetwork");
    // Both enums are called SequenceState in C++, so the outer class in the registered name is
    // what keeps them apart.
    RegisterEnum<StartSequence::SequenceState>("StartSequence.SequenceState");
    RegisterEnum<EndSequence::SequenceState>("EndSequence.SequenceState");
    // The shared parent of the two sequences is registered ahead of them and lists no fields of
    // its own.
    RegisterRecord<LevelSequence>("LevelSequence");
    // The fields are the timings of the start sequence plus the colour of the title's fade in; its
    // current state is not among them.
    RegisterRecord<StartSequence, LevelSequence>("StartSequence", [](auto& t) {
        t.Field("titleFadeInDuration", &StartSequence::titleFadeInDuration)
            .Field("titleFadeInColor", &StartSequence::titleFadeInColor)
            .Field("wait1Duration", &StartSequence::wait1Duration)
            .Field("buttonFadeInDuration", &StartSequence::buttonFadeInDuration)
            .Field("buttonFadeOutDuration", &StartSequence::buttonFadeOutDuration)
            .Field("wait2Duration", &StartSequence::wait2Duration)
            .Field("titleFadeOutDuration", &StartSequence::titleFadeOutDuration)
            .Field("wait3Duration", &StartSequence::wait3Duration)
            .Field("menuFadeInDuration", &StartSequence::menuFadeInDuration);
    });
    // Several names, such as titleFadeInDuration and buttonFadeOutDuration, also occur in
    // StartSequence. They are separate members added to separate types, so changing one
    // registration leaves the other as it is. Besides its durations this type lists a colour for
    // the title's fade out and a bookmark.
    RegisterRecord<EndSequence, LevelSequence>("EndSequence", [](auto& t) {
        t.Field("menuFadeOutDuration", &EndSequence::menuFadeOutDuration)
            .Field("waitToTitleFadeInDuration", &EndSequence::waitToTitleFadeInDuration)
            .Field("titleFadeInDuration", &EndSequence::titleFadeInDuration)
            .Field("waitToButtonFadeInDuration", &EndSequence::waitToButtonFadeInDuration)
            .Field("buttonFadeInDuration", &EndSequence::buttonFadeInDuration)
            .Field("buttonFadeOutDuration", &EndSequence::buttonFadeOutDuration)
            .Field("waitToTitleFadeOutDuration", &EndSequence::waitToTitleFadeOutDuration)
            .Field("titleFadeOutDuration", &EndSequence::titleFadeOutDuration)
            .Field("titleFadeOutColor", &EndSequence::titleFadeOutColor)
            .Field("postButtonPressBookmark", &EndSequence::postButtonPressBookmark);
    });
    // The last three are components registered by name alone; a field added to one of them is not
    // reachable by name until a lambda lists it here.
    RegisterComponent<StorytellerService>("StorytellerService");
    RegisterComponent<LoadingScene>("LoadingScene");
    RegisterComponent<GameStart>("GameStart");
}
