#pragma once
// NavEdgeHolder: a marker for one edge of the face of a NavFaceHolder, placed by hand below it. The
// marker belongs to the nearest face holder above it; its pose relative to that holder is the edge's
// pose in the face's frame (for a direct child, its own local pose).

#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

class NavEdge;
class NavFaceHolder;

class NavEdgeHolder final : public engine::Behaviour {
  public:
    NavEdgeHolder();
    ~NavEdgeHolder() override;

    /// Hand-placed edges are closed unless the designer opens them.
    bool isClosedEdge = true;

    /// Makes the edge for the face of its face holder. Without a holder above it, or before the
    /// holder has a face, an error line and no edge.
    void Init();
    /// The edge made for it; null before Init or once its face holder is gone. Valid for the call.
    NavEdge* navEdge() const;

    /// The nearest face holder at or above the marker's parent; null when none.
    NavFaceHolder* FindFaceHolder() const;

    /// Editor drawing: a small cube at the marker with a line along its forward.
    void OnDrawGizmos() const;

    // Used by the face holder: hands over the edge made by Init, which the face's container then owns.
    std::unique_ptr<NavEdge> TakeEdge();

  private:
    std::unique_ptr<NavEdge> _madeEdge;
    engine::Ref<NavFaceHolder> _holder;
    int _edgeId = -1;
};
