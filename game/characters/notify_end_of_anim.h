#pragma once
// NotifyEndOfAnim: an animator state behaviour whose state, when left, notifies every subscriber in the
// process, whatever animator the state belongs to (the totem door waits for it). A subscriber may
// unsubscribe itself, or others, while being notified: the call walks the list as it stood when it began.

#include <cstdint>
#include <functional>

#include "engine/animation/state_machine_behaviour.h"
#include "engine/threading/copy_on_write_list.h"

class NotifyEndOfAnim : public engine::StateMachineBehaviour {
  public:
    using Handle = engine::CopyOnWriteList<std::function<void()>>::Handle;

    /// The handle to unsubscribe with; never 0.
    static Handle Subscribe(std::function<void()> notice);
    /// False when the handle names nothing.
    static bool Unsubscribe(Handle handle);
    static std::size_t subscriberCount();

    void OnStateExit(engine::Animator* animator, const engine::AnimatorStateInfo& stateInfo,
                     int layerIndex) override;

  private:
    static engine::CopyOnWriteList<std::function<void()>>& Subscribers();
};
