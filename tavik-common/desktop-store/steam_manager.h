#pragma once
// SteamManager: the desktop store's client component, kept without behaviour: the store's client is
// never started, so Initialized is always false.

#include <cstdint>

#include "engine/core/behaviour.h"

namespace TavikCommon {

class SteamManager : public engine::Behaviour {
  public:
    /// The store's application id (the store's test application).
    std::uint32_t appId = 480;

    static bool Initialized() { return false; }
};

}  // namespace TavikCommon
