#pragma once
// ResponseManager: the responses queued for the main thread, first in, first out, drained by the
// per-frame pump. Main thread only. Nothing of the layer queues here today (the Android bridge
// completes each request from the service's callback); it stays the main-thread dispatch point.

#include <deque>
#include <memory>

#include "plenvo-sdk/common/response_dispatcher.h"

namespace Plenvo::Games {

class ResponseManager {
  public:
    static std::deque<std::unique_ptr<ResponseDispatcher>>& responseQueue();
    static void Add(std::unique_ptr<ResponseDispatcher> response);
    /// Runs queued responses oldest first, each removed before it runs; one added meanwhile runs in the
    /// same drain. Allocates nothing when the queue is empty.
    static void DispatchResponseOnUiThread();
    /// A new, empty queue (the start-up reset).
    static void Reset();
};

}  // namespace Plenvo::Games
