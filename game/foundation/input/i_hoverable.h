#pragma once
// IHoverable: pointer hover on a touch driver, raised by the router in landscape mode.

namespace QNCommon {

class IHoverable {
  public:
    virtual ~IHoverable() = default;
    virtual void OnHover() = 0;
    virtual void OnHoverEnd() = 0;
};

}  // namespace QNCommon
