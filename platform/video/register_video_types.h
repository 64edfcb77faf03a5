#pragma once

inline constexpr const char* kVideoModule = "platform_video";

namespace platform::video {

/// Registers the video player component for scene data ("VideoPlayer").
void RegisterVideoTypes();

}  // namespace platform::video
