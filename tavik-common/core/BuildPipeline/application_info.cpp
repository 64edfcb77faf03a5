/*
 * Serves two build texts, each loaded from its text asset on first request and answered from a
 * file-level cache afterwards. Both accessors go through ReadOnce, whose first call also hooks the
 * engine reset that empties both caches.
 */
#include "tavik-common/core/BuildPipeline/application_info.h"

#include <optional>

#include "engine/assets/resources.h"
#include "engine/assets/text_asset.h"
#include "engine/core/engine.h"

namespace TavikCommon {
namespace {

std::optional<std::string> _bundleVersion;
std::optional<std::string> _buildTime;

const std::string& ReadOnce(std::optional<std::string>& cache, std::string_view name) {
    // A host restart (Engine::Reset) may bring another build's resources, so the caches go with it.
    static const bool resetHooked = [] {
        // The static initialiser runs once, so one hook serves both caches however often ReadOnce
        // is called.
        engine::Engine::AddResetHook([] {
            _bundleVersion.reset();
            _buildTime.reset();
        });
        return true;
    }();
    (void)resetHooked;
    if (!cache) {
        const engine::TextAsset* asset = engine::Resources::Load<engine::TextAsset>(name);
        cache =
            asset != nullptr && !asset->text.empty() ? asset->text : std::string(ApplicationInfo::kNotFound);
    }
    // The reference points into the cache, so a caller must copy the text to keep it past a reset.
    return *cache;
}

}  // namespace

const std::string& ApplicationInfo::bundleVersion() {
    return ReadOnce(_bundleVersion, versionFile);
}

const std::string& ApplicationInfo::buildTime() {
    return ReadOnce(_buildTime, buildTimeFile);
}

}  // namespace TavikCommon
