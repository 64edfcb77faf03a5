/*
 * Keeps one process-wide queue in a function-local static, filled by Add and emptied by the drain,
 * with no lock around it.
 */
#include "plenvo-sdk/common/response_manager.h"

namespace Plenvo::Games {

std::deque<std::unique_ptr<ResponseDispatcher>>& ResponseManager::responseQueue() {
    static std::deque<std::unique_ptr<ResponseDispatcher>> queue;
    return queue;
}

void ResponseManager::Add(std::unique_ptr<ResponseDispatcher> response) {
    if (response != nullptr) responseQueue().push_back(std::move(response));
}

void ResponseManager::DispatchResponseOnUiThread() {
    auto& queue = responseQueue();
    while (!queue.empty()) {
        // Ownership moves out first, so a response that calls Add or Reset while running does not
        // destroy itself.
        std::unique_ptr<ResponseDispatcher> next = std::move(queue.front());
        queue.pop_front();
        next->DispatchResponse();
    }
}

void ResponseManager::Reset() {
    std::deque<std::unique_ptr<ResponseDispatcher>> fresh;
    responseQueue().swap(fresh);
}

}  // namespace Plenvo::Games
