#pragma once
// LayoutRebuilder: runs the layout system. Marking a rectangle for rebuild finds the outermost layout
// group above it (or the rectangle itself when it controls its own layout) and queues that root; queued
// roots are rebuilt at the next canvas update (before a frame is drawn, or Canvas::ForceUpdateCanvases).
// Enabling, disabling or resizing a layout component marks it, so reactivating a panel lays it out again.
//
// Changes the rebuild itself makes (children resized by their group) do not queue more rebuilds.

namespace engine {

class RectTransform;

class LayoutRebuilder {
  public:
    /// Queues the layout root above `rect` (null is ignored).
    static void MarkLayoutForRebuild(RectTransform* rect);
    /// Rebuilds the layout of `rect` and everything under it now.
    static void ForceRebuildLayoutImmediate(RectTransform* rect);
    /// Rebuilds every queued root (the canvas update calls it).
    static void RebuildPending();
    static bool isRebuilding();
    static int pendingCount();
};

}  // namespace engine
