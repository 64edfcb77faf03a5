#pragma once
// The project's answer to "landscape or portrait?". A project supplies one class implementing it and
// registers it with RegisterProjectPlatformConfiguration (orientation_override_reflection.h), so the
// manager can find and make it with its parameterless constructor.

namespace TavikCommon {

class IOrientationOverrideProjectPlatformConfiguration {
  public:
    virtual ~IOrientationOverrideProjectPlatformConfiguration() = default;

    virtual bool IsLandscape() = 0;
};

}  // namespace TavikCommon
