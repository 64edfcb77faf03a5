#pragma once
// OrientationOverrideManager: the one place the game asks whether it runs in landscape or portrait.
// The answer is the project configuration's (a registered class implementing
// IOrientationOverrideProjectPlatformConfiguration, the first in registration order), else whether
// the main camera is wider than tall. Without either the answer is portrait.
//
// The configuration is searched for on a query while none is kept, so start-up calls OptimizedInit()
// once and later queries pay one load and one virtual call, without searching or allocating.
//
// The instance is made on first use without a lock, as every Singleton is. That first use is
// OptimizedInit() at start-up, on the main thread; queries from other threads are not supported.
// Engine::Reset forgets the kept configuration, so a restarted host (or the next test) searches again.

#include <memory>

#include "tavik-common/core/General/singleton.h"
#include "tavik-common/orientation-override/i_orientation_override_project_platform_configuration.h"

namespace TavikCommon {

class OrientationOverrideManager : public Singleton<OrientationOverrideManager> {
  public:
    /// Width over height of the main camera above which the game is landscape: a square is portrait.
    static constexpr float kLandscapeAspectThreshold = 1.0f;

    /// Public for Singleton's factory; everyone else goes through Instance().
    OrientationOverrideManager();

    /// The flag has no effect on the answer; it is kept for the callers that pass it.
    static bool IsLandscape(bool useEditorAspectRatio = false) {
        return Instance().IsLandscapeInternal(useEditorAspectRatio);
    }
    static bool IsPortrait() { return Instance().IsPortraitInternal(); }
    /// Finds and keeps the configuration now, so that no query pays for the search.
    static void OptimizedInit() { Instance().OptimizedInitInternal(); }

    bool IsLandscapeInternal(bool useEditorAspectRatio) {
        if (_conf != nullptr) return _conf->IsLandscape();
        return AnswerWithoutKeptConfiguration();
    }
    bool IsPortraitInternal() { return !IsLandscapeInternal(true); }
    void OptimizedInitInternal() { TryLoadProjectPlatformConfiguration(); }
    /// Searches the registry unless a configuration is kept, and keeps the first one found.
    void TryLoadProjectPlatformConfiguration();

    /// Null until a configuration was found and made.
    const IOrientationOverrideProjectPlatformConfiguration* configuration() const { return _conf.get(); }
    /// Registry searches since the last engine reset (the cost OptimizedInit exists to avoid).
    int configurationSearchCount() const { return _searchCount; }

  private:
    [[gnu::noinline]] bool AnswerWithoutKeptConfiguration();
    void ForgetForReset();

    std::shared_ptr<IOrientationOverrideProjectPlatformConfiguration> _conf;
    int _searchCount = 0;
    // Each problem is reported once per reset: queries run on every touch read.
    bool _reportedUnmadeConfiguration = false;
    bool _reportedNoCamera = false;
};

}  // namespace TavikCommon
