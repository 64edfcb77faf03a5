/*
 * Parses the text of a social event and queues the result, trimming the queue from its old end.
 */
#include "plenvo-sdk/common/social_api.h"

#include "plenvo-sdk/common/pv_log.h"

namespace Plenvo::Games::Social {

void SocialApi::AddSocialEvent(const std::string& pvEvent) {
    std::string why;
    auto event = Player::Access::EventParser::ReadEvent(pvEvent, why);
    if (!event) {
        PvLog::Error("SocialApi: a social event was dropped: " + why);
        return;
    }
    eventQueue.Push(std::move(*event));
    // A pop that gives nothing ends the loop and is not counted as a drop.
    while (eventQueue.Size() > kMaxQueuedEvents && eventQueue.TryPop())
        _dropped.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace Plenvo::Games::Social
