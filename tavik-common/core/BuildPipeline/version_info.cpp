/*
 * Holds the loaded version record in a file-level Ref, which Current passes to CachedOrLoad to
 * reuse or fill.
 */
#include "tavik-common/core/BuildPipeline/version_info.h"

#include "tavik-common/core/BuildPipeline/detail/cached_asset.h"

namespace TavikCommon {
namespace {
engine::Ref<VersionInfo> _currentVersionInfo;
}

engine::Ref<VersionInfo> VersionInfo::Current() {
    return detail::CachedOrLoad(_currentVersionInfo, VERSION_INFO_NAME);
}

}  // namespace TavikCommon
