/*
 * Registers the player's types and then the intro component, which holds a reference to a player,
 * under its qualified name.
 */
#include "tavik-common/lumora-video/register_lumora_video_types.h"

#include "engine/reflect/registration.h"
#include "platform/video/register_video_types.h"
#include "tavik-common/lumora-video/lumora_video.h"

namespace TavikCommon {

void RegisterLumoraVideoTypes() {
    platform::video::RegisterVideoTypes();
    engine::RegisterOnce<LumoraVideo, engine::Behaviour>("TavikCommon.LumoraVideo", kLumoraVideoModule);
}

}  // namespace TavikCommon
