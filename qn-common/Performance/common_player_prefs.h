#pragma once
// CommonPlayerPrefs: the keys of the product line's graphics settings in the device's global preference
// store (not per player). Each is an integer and absent until a setter stores it.

namespace QNCommon {

class CommonPlayerPrefs {
  public:
    static constexpr const char* ANTI_ALIASING = "antiAliasingLevel";
    static constexpr const char* RESOLUTION_X = "resolutionX";
    static constexpr const char* RESOLUTION_Y = "resolutionY";
    static constexpr const char* FRAME_RATE = "frameRate";
};

}  // namespace QNCommon
