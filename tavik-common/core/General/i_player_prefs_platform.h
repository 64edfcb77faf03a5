#pragma once
// IPlayerPrefsPlatform: a platform's own loading and saving of the device preference store, for
// platforms whose store is not the engine's file.

namespace TavikCommon {

class IPlayerPrefsPlatform {
  public:
    virtual ~IPlayerPrefsPlatform() = default;
    virtual void Load() = 0;
    virtual void Save() = 0;
};

}  // namespace TavikCommon
