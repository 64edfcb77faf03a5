#pragma once
// LogicPlayer: the resume replay, run synchronously inside one frame under GameStart::FASTFORWARD so that
// every node reaches its end state at once. Static operations only.
//
// The node replay looks each recorded id up when its turn comes, among the task nodes of the loaded
// scenes and the inactive ones of the active scene (the first in that order winning), and skips an id it
// cannot find with a line: a node on an object that an earlier replayed node activated is found, and one
// missing node does not drop every later recording from the history.

#include <span>

#include "game/logic/trigger_recording.h"

namespace GameLogic {

class CheckpointSequencer;

class LogicPlayer {
  public:
    /// Fires each recorded trigger again, in order, and publishes it to the recorder again. With
    /// playTriggerBookmark the sensors are told and the bookmark played (in fast-forward); without it only
    /// the trigger's flags are set. Floor buttons then show their end pose with their sounds silent.
    static void FastForwardTriggerRecordings(std::span<const TriggerRecording> recordings,
                                             bool playTriggerBookmark);
    /// Re-poses the chunks' faces, then plays each recorded node by itself in fast-forward (its children
    /// held back) and publishes it to the recorder again.
    static void FastForwardNodeRecordings(std::span<const NodeRecording> recordings);
    /// Plays every GameStartNode of the loaded scenes in fast-forward.
    static void FastForwardGameStartNodes();
    /// Plays every PostTitleNode of the loaded scenes in fast-forward.
    static void FastForwardPostTitleNodes();
    /// The checkpoint graph's play-through to its runToNode, for authors: the triggers named above it fire
    /// with their bookmarks in fast-forward (after the game-start and post-title nodes), then the nearest
    /// checkpoint node at or above it restores. The body of CheckpointSequencer's PlayEditorCheckpoints.
    static void PlayEditorCheckpoints(const CheckpointSequencer& graph);
    /// A warning when the sequencer still plays after a replay: some node kind's fast-forward form did not
    /// finish within its call. Changes nothing.
    static void CheckSequencerHasFinished();
};

}  // namespace GameLogic
