#pragma once
// IntegrationTestUtil: opening a level from the level select by code, for automated runs; nothing in
// the game calls it. The scrolling level select's button is tapped twice (open, then start) under the
// fast-forward flag, so its animations land at once. On the mandala level select the wheel is turned
// straight to the button's face and the centred button tapped once, under the same flag.

class LevelSelectMandalaButton;
class MenuButtonNeu;
class SceneList;

class IntegrationTestUtil {
  public:
    /// The first loaded, active level button of the scrolling level select for the list; null when none.
    static MenuButtonNeu* GetButtonFromOldFrontEndForSceneList(const SceneList* sceneList);
    /// Taps the list's button twice under fast-forward; nothing when the list has no button.
    static void OpenSceneListInOldFrontEnd(const SceneList* sceneList);
    /// The first loaded, active mandala button whose level is the list; null when none.
    static LevelSelectMandalaButton* GetButtonFromMandalaFrontEndForSceneList(const SceneList* sceneList);
    /// Turns the scene's wheel to the list's button and taps it under fast-forward, giving the flag back
    /// as it was; nothing when the list has no button, one error line when the scene has no wheel.
    static void OpenSceneListInMandalaFrontEnd(const SceneList* sceneList);
};
