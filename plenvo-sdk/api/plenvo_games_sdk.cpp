/*
 * Holds the process's one SDK object: a mutex orders the writers, while readers load an atomic
 * pointer without locking.
 */
#include "plenvo-sdk/api/plenvo_games_sdk.h"

#include <atomic>
#include <mutex>

namespace Plenvo::Games {
namespace {

struct Holder {
    std::mutex mutex;
    std::shared_ptr<IPlenvoGamesSdk> owner;
    std::atomic<IPlenvoGamesSdk*> instance{nullptr};
};

Holder& H() {
    static Holder* holder = new Holder();  // outlives every static that might read it at exit
    return *holder;
}

}  // namespace

IPlenvoGamesSdk* PlenvoGamesSdk::Instance() {
    return H().instance.load(std::memory_order_acquire);
}

void PlenvoGamesSdk::SetInstance(std::shared_ptr<IPlenvoGamesSdk> sdk) {
    // Declared before the lock, so it is destroyed after the unlock: the old object's destructor
    // never runs under the mutex.
    std::shared_ptr<IPlenvoGamesSdk> previous;
    Holder& holder = H();
    std::lock_guard lock(holder.mutex);
    // Must precede the move below, which empties sdk. The release pairs with the acquire in
    // Instance, so a reader sees a fully built object.
    holder.instance.store(sdk.get(), std::memory_order_release);
    previous = std::exchange(holder.owner, std::move(sdk));
}

void PlenvoGamesSdk::ResetForTests() {
    SetInstance(nullptr);
}

}  // namespace Plenvo::Games
