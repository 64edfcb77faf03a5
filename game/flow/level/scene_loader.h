#pragma once
// SceneLoader: the one call through which game flow changes scene. It stops the scene's sounds, then
// either opens the loading scene, which loads the target in its turn, or loads the target itself.

#include <string_view>

class SceneLoader {
  public:
    /// Single-mode load at the next frame start; persistent objects survive it. With showLoadingScene
    /// the target goes to LoadingScene::nextSceneToLoad and "Loading" is opened instead; without it
    /// unreferenced assets are released first.
    static void LoadSingleScene(std::string_view sceneName, bool showLoadingScene);
};
