#pragma once
// CleanPlayerProgressNode: wipes the player's data (the progress and every file directly in the
// persistent data folder) and loads the splash scene through the loading scene. It does the same under
// the replay flag: the resume replay never reaches it, since it replays only the ids of critical nodes.

#include <string>

#include "game/logic/task_node.h"

namespace GameLogic {

class CleanPlayerProgressNode : public TaskNode {
  public:
    void OnExecute() override { CommonExecution(); }
    void FastForwardExecute() override { CommonExecution(); }
    std::string info() const override { return "Clean Player Progress"; }
    std::string icon() const override { return "\xEF\x8A\x92"; }  // U+F292

    /// Deletes the data, loads the splash scene of the scene's level map, and finishes. Without a flow
    /// service or level map the data is still deleted and one "Sequencer" line says no splash loads.
    void CommonExecution();
};

}  // namespace GameLogic
