#pragma once
// Checkpoint: one resume checkpoint of the scene as the recorder follows it: the checkpoint node, the
// triggers named between it and the previous resume checkpoint (each with whether it has fired since the
// scene started), and whether it has been reached and committed.

#include <string>
#include <utility>
#include <vector>

#include "engine/core/object.h"

namespace GameLogic {

class CheckpointNode;

class Checkpoint {
  public:
    engine::Ref<CheckpointNode> checkpointNode;
    /// Trigger id and whether it has fired, in the order the walk up met them; each id once.
    std::vector<std::pair<std::string, bool>> triggerIds;
    bool hasBeenReached = false;
    bool hasBeenSaved = false;

    bool Names(const std::string& triggerId) const {
        for (const auto& [id, fired] : triggerIds)
            if (id == triggerId) return true;
        return false;
    }
};

}  // namespace GameLogic
