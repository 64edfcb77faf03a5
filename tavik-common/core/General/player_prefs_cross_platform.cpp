/*
 * Sends loads and saves to the platform hook or, for saves, to the engine's store.
 */
#include "tavik-common/core/General/player_prefs_cross_platform.h"

#include "engine/io/application.h"
#include "tavik-common/core/Console/d.h"

namespace TavikCommon {

void PlayerPrefsCrossPlatform::Load() {
    if (s_platform != nullptr) s_platform->Load();
}

void PlayerPrefsCrossPlatform::Save() {
    if (s_platform == nullptr || engine::Application::IsEditor()) {
        if (!engine::PlayerPrefs::Save())
            D::Error("PlayerPrefs", "Unable to save the preference store to",
                     engine::PlayerPrefs::StorePath());
        return;
    }
    // s_platform is never null here, as the branch above returns without a hook.
    s_platform->Save();
}

}  // namespace TavikCommon
