/*
 * Keeps one subscriber list for all instances and calls it whenever a state carrying this
 * behaviour is left.
 */
#include "game/characters/notify_end_of_anim.h"

#include <utility>

engine::CopyOnWriteList<std::function<void()>>& NotifyEndOfAnim::Subscribers() {
    // Built on first use, so subscribing works even during static initialisation.
    static engine::CopyOnWriteList<std::function<void()>> subscribers;
    return subscribers;
}

NotifyEndOfAnim::Handle NotifyEndOfAnim::Subscribe(std::function<void()> notice) {
    return Subscribers().Add(std::move(notice));
}

bool NotifyEndOfAnim::Unsubscribe(Handle handle) {
    return Subscribers().Remove(handle);
}

std::size_t NotifyEndOfAnim::subscriberCount() {
    return Subscribers().Size();
}

void NotifyEndOfAnim::OnStateExit(engine::Animator*, const engine::AnimatorStateInfo&, int) {
    Subscribers().Invoke();
}
