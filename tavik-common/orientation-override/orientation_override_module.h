#pragma once
// The module name under which this package's types are registered.

namespace TavikCommon {

inline constexpr const char* kOrientationOverrideModule = "tavik_orientation_override";

}  // namespace TavikCommon
