#pragma once
// IOrientationOverrideCopy<O, D>: copies one orientation's set from O to D. An override implements it
// twice: (override, target) puts the stored set onto the target, and (target, override) reads the
// target's current values back into the stored set. O and D are pointers; a null one copies nothing.

namespace TavikCommon {

template <class O, class D>
class IOrientationOverrideCopy {
  public:
    virtual ~IOrientationOverrideCopy() = default;

    virtual void CopyLandscapeData(O o, D d) = 0;
    virtual void CopyPortraitData(O o, D d) = 0;
};

}  // namespace TavikCommon
