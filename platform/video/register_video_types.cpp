/*
 * Ties the name "VideoPlayer" and its module to the component type and its base.
 */
#include "platform/video/register_video_types.h"

#include "engine/reflect/registration.h"
#include "platform/video/video_player.h"

namespace platform::video {

void RegisterVideoTypes() {
    engine::RegisterOnce<VideoPlayer, engine::Behaviour>("VideoPlayer", kVideoModule);
}

}  // namespace platform::video
