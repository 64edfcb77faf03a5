#pragma once
// LevelSelectBookSaver: records in the preference store that the active scene was completed (an
// integer key named as the scene, 1) and that it was the last played ("LastPlayed"). Nothing in the
// game reads the two keys, and neither routine saves the store: the next save writes them.

#include "engine/core/behaviour.h"
#include "engine/core/routine.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class LevelSelectBookSaver : public engine::Behaviour {
  public:
    static constexpr const char* kLastPlayedKey = "LastPlayed";

    /// Ends one frame after writing.
    engine::Routine CompleteLevel();
    /// Ends one frame after writing.
    engine::Routine SetAsLastPlayed();

    static void RegisterType(engine::TypeBuilder<LevelSelectBookSaver>& builder);
};
