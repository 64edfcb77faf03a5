#pragma once
// PlayerPrefsCrossPlatform: the shared library's explicit save of the device preference store. A
// platform can take loading and saving over through the hook; without one (every platform of this
// game) Save flushes the engine's store and Load has nothing to do, the engine having read the store at
// start-up.

#include "engine/io/player_prefs.h"
#include "tavik-common/core/General/i_player_prefs_platform.h"

namespace TavikCommon {

class PlayerPrefsCrossPlatform : public engine::PlayerPrefs {
  public:
    /// The platform hook; none unless a platform sets one. Not owned.
    static IPlayerPrefsPlatform* PlayerPrefsPlatform() { return s_platform; }
    static void SetPlayerPrefsPlatform(IPlayerPrefsPlatform* platform) { s_platform = platform; }

    /// The hook's Load when a hook is set; else nothing.
    static void Load();
    /// Without a hook (or in the editor) flushes the engine's store, with one error line when that fails;
    /// otherwise the hook's Save.
    static void Save();

  private:
    inline static IPlayerPrefsPlatform* s_platform = nullptr;
};

}  // namespace TavikCommon
