/*
 * Registers the store component under its full name with the package's module, binding appId as
 * its one listed field so that registry lookups find both.
 */
#include "tavik-common/desktop-store/register_desktop_store_types.h"

#include "engine/core/behaviour.h"
#include "engine/reflect/registration.h"
#include "tavik-common/desktop-store/steam_manager.h"

namespace TavikCommon {

void RegisterDesktopStoreTypes() {
    engine::RegisterOnce<SteamManager, engine::Behaviour>(
        "TavikCommon.SteamManager", kDesktopStoreModule,
        [](auto& t) { t.Field("appId", &SteamManager::appId); });
}

}  // namespace TavikCommon
