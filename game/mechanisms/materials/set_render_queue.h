#pragma once
// SetRenderQueue: sets the render queue of every own material of the active renderers on or below its
// object. Scene logic calls SetQueue by name. With SetQueueOnAwake the set-up step sets queue 0, not
// the stored queueValue: content relies on that, so it is kept.

#include "engine/core/behaviour.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class SetRenderQueue : public engine::Behaviour {
  public:
    bool SetQueueOnAwake = true;
    /// The queue last set.
    int queueValue = 0;

    void Awake() override;

    void SetQueue(int newQueue);

    static void RegisterType(engine::TypeBuilder<SetRenderQueue>& builder);
};
