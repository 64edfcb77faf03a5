#pragma once
// Marker of the orientation tools carried by run-time objects that branch on orientation (the logic
// graphs' orientation gates). It has no operations; tooling recognises the carriers by it.

namespace TavikCommon {

class IOrientationOverrideRuntime {
  public:
    virtual ~IOrientationOverrideRuntime() = default;
};

}  // namespace TavikCommon
