#pragma once
// IntegrationTestUtil: opening a level from the level select by code, for automated runs; nothing in
// the game calls it. The scrolling level select's button is tapped twice (open, then start) under the
// fast-forward flag, so its animations land at once.

class MenuButtonNeu;
class SceneList;

class IntegrationTestUtil {
  public:
    /// The first loaded, active level button of the scrolling level select for the list; null when none.
    static MenuButtonNeu* GetButtonFromOldFrontEndForSceneList(const SceneList* sceneList);
    /// Taps the list's button twice under fast-forward; nothing when the list has no button.
    static void OpenSceneListInOldFrontEnd(const SceneList* sceneList);
};
