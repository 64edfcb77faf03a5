#pragma once
// OrmelEventLinkFastForwarder: replays the audio event links of a level's earlier scenes when the
// level resumes part-way through. Game flow sets the request when it resumes a level; the scene's
// first frame runs the replay before any other sound of the scene.

class OrmelEventLinkFastForwarder {
  public:
    /// The replay request; it survives scene loads and is cleared by the replay that reads it.
    static bool shouldFastForward;

    /// When requested: clears the request, then posts (with no target) the event of every link of the
    /// active scene's level that stands before the first link of the scene the level's progress is at.
    /// Does nothing for a scene outside every level, a level without links or without progress.
    static void FastForwardUpToCurrentScene();
};
