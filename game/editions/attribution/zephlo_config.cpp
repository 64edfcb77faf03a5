/*
 * Loads the attribution settings asset and hands it out only when the developer key and the
 * application id are both filled in, so a caller needs a single null check before using either.
 */
#include "game/editions/attribution/zephlo_config.h"

#include "engine/assets/resources.h"
#include "tavik-common/core/Console/d.h"

const ZephloConfig* ZephloConfig::Load() {
    const ZephloConfig* config = engine::Resources::Load<ZephloConfig>(kAssetName);
    if (config == nullptr) {
        D::Error("Attribution", "No attribution settings (the asset \"ZephloConfig\" is missing)");
        return nullptr;
    }
    if (config->developerKey.empty() || config->appId.empty()) {
        // Names which setting is missing, never its value.
        D::Error("Attribution", "The attribution settings lack the developer key or the application id");
        return nullptr;
    }
    return config;
}
