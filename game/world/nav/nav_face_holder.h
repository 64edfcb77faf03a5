#pragma once
// NavFaceHolder: one walkable face made from the holder's transform and the edge markers
// (NavEdgeHolder) placed below it, with exactly those edges, in hierarchy order. Doors, totems, the
// touch proxies and the nested zoom build on it.
//
// The face is made on the first enabling and kept for the holder's life; disabling unregisters it,
// re-enabling registers it again and copies the holder's pose at the next per-frame step.

#include "game/world/nav/world_base.h"

class NavFaceHolder : public WorldBase {
  public:
    bool offScreen = false;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    /// The face takes the holder's world position and rotation and is marked dirty.
    void SetHolderFacePositionRotation();

    /// Editor drawing: a marker sphere with a line along up, fainter while the face is disabled, and the
    /// footstep-surface marker behind its switch.
    void OnDrawGizmos() const;
    /// Editor drawing when selected: with a manual depth offset, the mesh of the scene's first stepped
    /// animator character shown at the holder, shifted by the offset, to preview where it is drawn.
    void OnDrawGizmosSelected() const;

  private:
    void MakeFace();
};
