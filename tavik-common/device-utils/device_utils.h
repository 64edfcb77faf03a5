#pragma once
// DeviceUtils: the process-wide device utilities (headphones, volume). Without the device plug-in the
// answers are fixed: no headphones, full volume.

namespace TavikCommon {

class DeviceUtils {
  public:
    /// Made on first use and kept for the process.
    static DeviceUtils& Instance();

    /// False without the device plug-in.
    bool IsHeadPhonePluggedIn() const;
    /// The media volume from 0 to 1; 1 without the device plug-in.
    float GetVolume() const;

  private:
    DeviceUtils() = default;
};

}  // namespace TavikCommon
