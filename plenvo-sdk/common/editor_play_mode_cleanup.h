#pragma once
// Clean-up actions for leaving play mode in the editor. Outside the editor (always, in this program)
// Add does nothing, so the actions never run.

#include "plenvo-sdk/api/api_handlers.h"

namespace Plenvo::Games {

class EditorPlayModeCleanup {
  public:
    static void Add(Action action);
    /// Actions kept for the editor (none outside it).
    static std::size_t KeptCount();
};

}  // namespace Plenvo::Games
