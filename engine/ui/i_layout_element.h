#pragma once
// The layout system's roles. An element reports the sizes it wants along each axis; a controller sets
// the sizes of its own rectangle (a self controller) or of its children (a layout group). Rebuilding
// asks every element for its input bottom-up, then every controller for its sizes top-down, first
// horizontally, then vertically (so a text can give a height for the width it was given).
//
// Sizes are in the rectangle's local units; -1 means "no opinion" (the value is not used).

namespace engine {

class ILayoutElement {
  public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() = 0;
    virtual void CalculateLayoutInputVertical() = 0;
    virtual float minWidth() const = 0;
    virtual float preferredWidth() const = 0;
    virtual float flexibleWidth() const = 0;
    virtual float minHeight() const = 0;
    virtual float preferredHeight() const = 0;
    virtual float flexibleHeight() const = 0;
    /// Of several elements on one object, those with the highest priority count.
    virtual int layoutPriority() const = 0;
};

class ILayoutController {
  public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

/// A controller that places its children; a rebuild starts at the outermost group above a change.
class ILayoutGroup : public ILayoutController {};

/// A controller of its own rectangle; runs before the object's other controllers.
class ILayoutSelfController : public ILayoutController {};

/// An object a layout group leaves alone.
class ILayoutIgnorer {
  public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool ignoreLayout() const = 0;
};

}  // namespace engine
