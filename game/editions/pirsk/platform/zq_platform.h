#pragma once
// ZQPlatform: the wrapper's entry point: the one facade of the login library for the process.

#include <string>

#include "game/editions/pirsk/platform/ipirsk.h"

namespace Pirsk {

class ZQPlatform {
  public:
    /// The wrapper's version, shown in the start-up banner and reported at initialisation.
    static constexpr const char* pirskTavikVersion = "1.2.0u";

    /// The one facade (a ZQPlatformAndroid), made on first use and kept for the process. Main thread.
    static IPirsk& Instance();
    static std::string Version() { return pirskTavikVersion; }
};

}  // namespace Pirsk
