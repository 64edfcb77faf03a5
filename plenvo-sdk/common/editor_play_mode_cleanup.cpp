/*
 * Keeps clean-up actions in one process-wide list; Add ignores empty actions, so each kept one can
 * be called.
 */
#include "plenvo-sdk/common/editor_play_mode_cleanup.h"

#include <vector>

#include "engine/io/application.h"

namespace Plenvo::Games {
namespace {

std::vector<Action>& Kept() {
    static std::vector<Action> kept;
    return kept;
}

}  // namespace

void EditorPlayModeCleanup::Add(Action action) {
    if (!engine::Application::IsEditor() || !action) return;
    Kept().push_back(std::move(action));
}

std::size_t EditorPlayModeCleanup::KeptCount() {
    return Kept().size();
}

}  // namespace Plenvo::Games
