/*
 * Holds the loaded build record in a file-level Ref, which Current passes to CachedOrLoad to reuse
 * or fill.
 */
#include "tavik-common/core/BuildPipeline/build_info.h"

#include "tavik-common/core/BuildPipeline/detail/cached_asset.h"

namespace TavikCommon {
namespace {
engine::Ref<BuildInfo> _currentBuildInfo;
}

engine::Ref<BuildInfo> BuildInfo::Current() {
    return detail::CachedOrLoad(_currentBuildInfo, BUILD_INFO_NAME);
}

}  // namespace TavikCommon
