#pragma once
// CheckpointSequencer: the scene's checkpoint graph, a chain of trigger nodes and checkpoint nodes
// that the save service's recorder reads (a checkpoint is reached once every trigger named between it
// and the previous checkpoint has fired). It runs no logic of its own.

#include <cstdint>
#include <vector>

#include "engine/core/object.h"
#include "engine/reflect/enum_names.h"
#include "game/logic/sequencer.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace GameLogic {

class CheckpointNode;
class Node;
class TriggerNode;

class CheckpointSequencer : public Sequencer {
  public:
    /// Stored as a number.
    enum class State : std::int32_t { Running = 0, Idle = 1 };

    /// The target of the authors' play-through.
    engine::Ref<Node> runToNode;

    /// Idle; nothing in the game changes it.
    State state() const { return _state; }

    /// The node and every node above it through first inputs (the far end of the first input socket's
    /// first noodle), top first. A ring of nodes ends where the walk comes back to a node it has
    /// listed, so a looped graph never hangs. Empty for none. The pointers are valid for the caller's
    /// call only.
    static std::vector<Node*> BuildSequence(Node* node);

    /// What the authors' play-through to runToNode replays and restores. Pointers valid for the caller's
    /// call only.
    struct PlayThrough {
        /// The trigger nodes of the chain that name a trigger, top first.
        std::vector<TriggerNode*> triggerNodes;
        /// The nearest checkpoint node at or above runToNode; none when the chain has none.
        CheckpointNode* checkpoint = nullptr;
    };
    /// The chain above runToNode read for the play-through; a trigger node without a trigger is logged
    /// ("Node <name> has null trigger action! Skipping trigger") and left out.
    PlayThrough CollectPlayThrough() const;
    /// The authors' play-through to runToNode: the triggers above it replay in fast-forward, then the
    /// nearest checkpoint at or above it restores.
    void PlayEditorCheckpoints();

    // Authoring entry points that do nothing in the game.
    void PlayToHere(Node* /*node*/) {}
    void ClearDataForPlayback() {}
    void PrepareDataForPlayback(Node* /*node*/) {}
    void PlayDevStringCheckpoint() {}

    static void RegisterType(engine::TypeBuilder<CheckpointSequencer>& builder);

  private:
    State _state = State::Idle;
};

}  // namespace GameLogic

template <>
struct engine::EnumNames<GameLogic::CheckpointSequencer::State> {
    static constexpr engine::EnumName values[] = {{"Running", 0}, {"Idle", 1}};
};
