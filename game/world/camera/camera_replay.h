#pragma once
// CameraReplay: what the camera's cuts, moves and projection blends need of the global replay flag and
// of the navigation service, in one place.

class CameraReplay {
  public:
    /// The global replay flag, read at the moment of the call: routines started by scene logic must then
    /// land on their end state within their first step.
    static bool Replaying();
    /// Marks every walkable face dirty, so the graph is relinked for the new view. Nothing in a scene
    /// without navigation.
    static void DirtyNavigation();
    /// The navigation service's late step and then its final update, now: the graph is relinked within
    /// the call wherever the scene's mode relinks at all.
    static void RelinkNavigationNow();
};
