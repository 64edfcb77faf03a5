/*
 * Answers the orientation query from a kept configuration object, or from the main camera's aspect
 * while none could be made. Each query without a kept configuration searches the registry again
 * before falling back, so one registered late is still picked up. A reset clears the kept object,
 * the search count and the report flags together.
 */
#include "tavik-common/orientation-override/orientation_override_manager.h"

#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "tavik-common/core/Console/d.h"
#include "tavik-common/orientation-override/orientation_override_reflection.h"

namespace TavikCommon {

OrientationOverrideManager::OrientationOverrideManager() {
    // Hooked once and through Instance(), so a stray second manager never leaves a dangling hook.
    static const bool hooked = [] {
        // Instance() runs only when a reset happens, not here, where the instance may still be
        // under construction.
        engine::Engine::AddResetHook([] { Instance().ForgetForReset(); });
        return true;
    }();
    (void)hooked;
}

void OrientationOverrideManager::TryLoadProjectPlatformConfiguration() {
    if (_conf != nullptr) return;
    ++_searchCount;
    const auto types = OrientationOverrideReflection::GetTypeWithInterface<
        IOrientationOverrideProjectPlatformConfiguration>();
    if (types.empty()) return;
    // Only the first type is tried. If it cannot be made, _conf stays null and the next query
    // searches again.
    _conf = OrientationOverrideReflection::CreateConfiguration(*types.front());
    if (_conf == nullptr && !_reportedUnmadeConfiguration) {
        _reportedUnmadeConfiguration = true;
        D::Error("OrientationOverride", "Could not make the orientation configuration",
                 types.front()->FullName(),
                 "(it needs a parameterless constructor and registration with "
                 "RegisterProjectPlatformConfiguration);"
                 " the main camera's aspect decides meanwhile");
    }
}

bool OrientationOverrideManager::AnswerWithoutKeptConfiguration() {
    TryLoadProjectPlatformConfiguration();
    if (_conf != nullptr) return _conf->IsLandscape();
    const engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) {
        if (!_reportedNoCamera) {
            _reportedNoCamera = true;
            D::Warn("OrientationOverride",
                    "No orientation configuration and no main camera; answering portrait");
        }
        return false;
    }
    // The comparison is strict: 1920 by 1080 gives about 1.78 and is landscape, while 1080 by 1080
    // gives exactly 1.0 and is portrait.
    return camera->aspect() > kLandscapeAspectThreshold;
}

void OrientationOverrideManager::ForgetForReset() {
    _conf.reset();
    _searchCount = 0;
    _reportedUnmadeConfiguration = false;
    _reportedNoCamera = false;
}

}  // namespace TavikCommon
