/*
 * Replays recorded progress by firing triggers and playing nodes under a global fast-forward flag.
 * Recordings arrive as ids, are resolved to live components through a map, executed in recorded
 * order and then published again through the save service, so that the history is rebuilt as it is
 * replayed. Each replay raises the flag, does its work, lowers the flag and finally warns if the
 * sequencer is still playing. The flag is a plain boolean without nesting, so replays must follow
 * one another: one started inside another would clear the flag for the rest of the outer one.
 */
#include "game/logic/logic_player.h"

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/object_search.h"
#include "game/flow/boot/game_start.h"
#include "game/foundation/sound/floor_trigger_audio.h"
#include "game/foundation/util/object_util.h"
#include "game/logic/checkpoint_node.h"
#include "game/logic/checkpoint_sequencer.h"
#include "game/logic/floor_trigger_visuals.h"
#include "game/logic/game_start_node.h"
#include "game/logic/post_title_node.h"
#include "game/logic/save_service.h"
#include "game/logic/sequencer_service.h"
#include "game/logic/task_node.h"
#include "game/logic/trigger.h"
#include "game/logic/trigger_node.h"
#include "game/world/geometry/geo_chunk.h"
#include "game/world/nav/nav_service.h"
#include "tavik-common/core/Console/d.h"

namespace GameLogic {

namespace {

/// Components by id, the first in search order winning for an id that repeats.
template <class T>
std::unordered_map<std::string, engine::Ref<T>> ById(const std::vector<T*>& components) {
    std::unordered_map<std::string, engine::Ref<T>> map;
    map.reserve(components.size());
    // emplace leaves an existing key alone, which is what makes the first component win; assigning
    // through operator[] would let the last one win.
    for (T* component : components) map.emplace(component->Id(), engine::Ref<T>(component));
    return map;
}

/// The task nodes of the loaded scenes (active objects), then the active scene's inactive ones.
std::vector<TaskNode*> AllTaskNodes() {
    std::vector<TaskNode*> nodes;
    engine::FindObjectsOfType(nodes);
    // A node returned by both searches is listed twice, which does no harm because ById keeps the
    // first entry for an id.
    for (TaskNode* node : ObjectUtil::FindObjectsOfTypeIncludingInactive<TaskNode>()) nodes.push_back(node);
    return nodes;
}

// Plays the active nodes of type T in search order. Without a sequencer nothing is played, yet the
// flag is still lowered and the final check still runs.
template <class T>
void FastForwardAll() {
    std::vector<T*> nodes;
    engine::FindObjectsOfType(nodes);
    GameStart::FASTFORWARD = true;
    if (const engine::Ref<SequencerService> sequencer = SequencerService::Instance())
        for (T* node : nodes) sequencer->PlayFromNode(node);
    GameStart::FASTFORWARD = false;
    LogicPlayer::CheckSequencerHasFinished();
}

void PublishTrigger(const std::string& id, BaseTrigger::TriggerAction action) {
    if (const engine::Ref<SaveService> save = SaveService::Instance()) save->PublishTrigger(id, action);
}

void PublishNode(const std::string& id) {
    if (const engine::Ref<SaveService> save = SaveService::Instance()) save->PublishNode(id);
}

}  // namespace

void LogicPlayer::FastForwardTriggerRecordings(std::span<const TriggerRecording> recordings,
                                               bool playTriggerBookmark) {
    GameStart::FASTFORWARD = true;
    const auto triggers = ById(ObjectUtil::FindObjectsOfTypeIncludingInactive<Trigger>());
    for (const TriggerRecording& recording : recordings) {
        const auto found = triggers.find(recording.id);
        // The second test covers a trigger that was found when the map was built but has been
        // destroyed since, for example by a bookmark fired earlier in this loop.
        if (found == triggers.end() || !found->second) {
            D::Error("Couldn't Find Trigger in scene from id ", recording.id, " possibly disabled");
            continue;
        }
        if (playTriggerBookmark)
            found->second->ForceTriggerWithAction(recording.action);
        else
            found->second->ForceTriggerWithoutPlayingNodes(recording.action);
        PublishTrigger(recording.id, recording.action);
    }
    // Visuals and sounds are synchronised once, after the last recording. A trigger recorded On
    // and later Off is thus shown in its final state, and the flag is still up while they update.
    std::vector<FloorTriggerVisuals*> visuals;
    engine::FindObjectsOfType(visuals);
    for (FloorTriggerVisuals* visual : visuals) visual->ForceUpdateVisualStatus();
    std::vector<FloorTriggerAudio*> audio;
    engine::FindObjectsOfType(audio);
    for (FloorTriggerAudio* sound : audio) sound->ForceSyncWithTrigger();
    GameStart::FASTFORWARD = false;
    CheckSequencerHasFinished();
}

void LogicPlayer::FastForwardNodeRecordings(std::span<const NodeRecording> recordings) {
    std::vector<GeoChunk*> chunks;
    engine::FindObjectsOfType(chunks);
    // Chunk poses and the navigation data derived from them are refreshed before the first node is
    // played, so nodes that rely on navigation don't start from stale positions.
    for (GeoChunk* chunk : chunks) chunk->UpdateNavPositionAndOrientation();
    if (const engine::Ref<NavService> nav = NavService::Instance())
        nav->UpdateFaceCameraPositionAndEdgeVectors();

    GameStart::FASTFORWARD = true;
    const engine::Ref<SequencerService> sequencer = SequencerService::Instance();
    // Not const, unlike the trigger map: it is rebuilt during the loop when an id is missing or
    // its node has been destroyed.
    auto nodes = ById(AllTaskNodes());
    for (const NodeRecording& recording : recordings) {
        auto found = nodes.find(recording.id);
        if (found == nodes.end() || !found->second) {
            // A node made by an earlier replayed node is found by looking again.
            nodes = ById(AllTaskNodes());
            found = nodes.find(recording.id);
        }
        if (found == nodes.end() || !found->second) {
            D::Error("Cannot find node with Id: " + recording.id);
            continue;
        }
        // Nodes are played in isolation because their children have recordings of their own;
        // letting them continue into children could run those twice.
        if (sequencer) sequencer->PlayNodeIsolated(found->second.Get());
        PublishNode(recording.id);
    }
    GameStart::FASTFORWARD = false;
    CheckSequencerHasFinished();
}

void LogicPlayer::FastForwardGameStartNodes() {
    FastForwardAll<GameStartNode>();
}

void LogicPlayer::FastForwardPostTitleNodes() {
    FastForwardAll<PostTitleNode>();
}

void LogicPlayer::PlayEditorCheckpoints(const CheckpointSequencer& graph) {
    // The play-through is collected before anything is replayed, then turned into the same
    // recordings that a saved game supplies.
    const CheckpointSequencer::PlayThrough playThrough = graph.CollectPlayThrough();
    std::vector<TriggerRecording> recordings;
    recordings.reserve(playThrough.triggerNodes.size());
    for (const TriggerNode* node : playThrough.triggerNodes)
        recordings.push_back({node->trigger->Id(), node->triggerAction});
    // With no trigger above the chosen node the start-up nodes are not replayed either, and just
    // the checkpoint, if there is one, is executed.
    if (!recordings.empty()) {
        FastForwardGameStartNodes();
        FastForwardPostTitleNodes();
        FastForwardTriggerRecordings(recordings, true);
        // The post-title nodes have just been played in fast-forward, so the sequence is marked as
        // no longer needed.
        if (const engine::Ref<SaveService> save = SaveService::Instance())
            save->needsToPlayPostTitleSequence = false;
    }
    if (playThrough.checkpoint != nullptr) playThrough.checkpoint->OnExecute();
}

void LogicPlayer::CheckSequencerHasFinished() {
    // IsValid is tested first so that Instance is not dereferenced when there is no sequencer.
    if (!SequencerService::IsValid() || !SequencerService::Instance()->isPlaying()) return;
    D::Warn("SaveResume", "The sequencer is still playing after fast-forwarding nodes.",
            "This probably means that one or more node doesn't implement fast forward correctly.");
}

}  // namespace GameLogic
