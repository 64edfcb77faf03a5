#pragma once

inline constexpr const char* kLumoraVideoModule = "tavik_lumora_video";

namespace TavikCommon {

/// The intro video component and the video player it drives.
void RegisterLumoraVideoTypes();

}  // namespace TavikCommon
