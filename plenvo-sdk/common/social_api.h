#pragma once
// SocialApi: the social API of a service that sends social events. They are read and queued from the
// service's thread; nothing in this program reads them yet, so the queue keeps at most
// kMaxQueuedEvents, dropping the oldest and counting what it dropped.

#include <atomic>
#include <cstddef>
#include <string>

#include "engine/threading/locked_queue.h"
#include "plenvo-sdk/api/i_social_api.h"
#include "plenvo-sdk/common/event_parser.h"

namespace Plenvo::Games {
class PlatformSdk;
}

namespace Plenvo::Games::Social {

class SocialApi : public ISocialApi {
  public:
    static constexpr std::size_t kMaxQueuedEvents = 256;

    explicit SocialApi(PlatformSdk* sdk) : _sdk(sdk) {}

    /// Any thread (the service's).
    void AddSocialEvent(const std::string& pvEvent);

    std::size_t QueuedEvents() const { return eventQueue.Size(); }
    std::size_t DroppedEvents() const { return _dropped.load(std::memory_order_relaxed); }

  protected:
    PlatformSdk* _sdk;
    engine::LockedQueue<Player::Access::EventParser::PlenvoEvent> eventQueue;

  private:
    std::atomic<std::size_t> _dropped{0};
};

}  // namespace Plenvo::Games::Social
