#pragma once

namespace TavikCommon::Cloud::Core {

inline constexpr const char* kCloudCoreModule = "tavik_cloud_core";

/// The cloud-save library's scene components and data assets.
void RegisterCloudCoreTypes();

}  // namespace TavikCommon::Cloud::Core
