#pragma once

namespace TavikCommon::Cloud::PlenvoGames {

inline constexpr const char* kPlenvoModule = "tavik_plenvo";

/// The subscription edition's cloud configuration and its record, and the event listener's start-up hook.
void RegisterPlenvoTypes();

}  // namespace TavikCommon::Cloud::PlenvoGames
