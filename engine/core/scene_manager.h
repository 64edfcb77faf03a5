#pragma once
// SceneManager: the loaded scenes, the active one, the persistent pseudo-scene, the build list,
// single and background loading, and the scene-loaded event.
//
// A single load asked for during a frame happens at the next frame start: every object of every
// loaded scene that is not persistent is disabled, then destroyed; the new scene is built (fields
// and references first, then after-load notices, then set-up and enable in execution order); it
// becomes active; the scene-loaded event fires; its Starts run in that same frame.
// A background load rises to 0.9 and holds there until activation is allowed; it activates at a
// later frame start, then reads 1 and is done.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/scene.h"

namespace engine {

enum class LoadSceneMode { Single = 0, Additive = 1 };

/// A background load in progress.
class AsyncOperation {
  public:
    float progress() const { return _progress; }
    bool isDone() const { return _done; }
    bool allowSceneActivation = true;
    /// Called once when the operation is done (after activation).
    std::vector<std::function<void(AsyncOperation&)>> completed;

  private:
    friend class SceneManager;
    std::string _scene;
    float _progress = 0.0f;
    bool _done = false;
    int _framesLoading = 0;
    int _readyFrame = -1;
};

/// Where scenes come from: whether one exists, and building its objects into a fresh scene
/// (false when building failed outright). The scene-file loader installs one.
struct SceneSource {
    std::function<bool(const std::string& path)> exists;
    std::function<bool(Scene& scene, const std::string& path)> build;
};

class SceneManager {
  public:
    static Scene* GetActiveScene();
    static bool SetActiveScene(Scene* scene);
    static Scene* PersistentScene();
    static int sceneCount();  ///< loaded scenes, the persistent one not counted
    static Scene* GetSceneAt(int index);
    static Scene* GetSceneByName(std::string_view name);
    /// Every loaded scene in load order, then the persistent one.
    static void ForEachLoadedScene(const std::function<void(Scene&)>& fn);
    /// The scene new root objects go to: the active scene (made on demand when nothing is loaded).
    static Scene* SceneForNewObjects();

    // Build list.
    static void SetBuildScenes(std::vector<std::string> paths);
    static int sceneCountInBuildSettings();
    static std::string GetScenePathByBuildIndex(int index);
    static int GetBuildIndexByScenePath(std::string_view path);
    /// "a/b/Forest_01.json" -> "Forest_01".
    static std::string NameFromPath(std::string_view path);
    static constexpr std::string_view kSceneExtension = ".json";

    static void SetSceneSource(SceneSource source);

    /// Single-mode load by name or path, carried out at the next frame start.
    static void LoadScene(std::string_view nameOrPath);
    static void LoadScene(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view nameOrPath);
    /// Frames a background load takes to reach 0.9 (tests set the schedule).
    static void SetAsyncLoadFrames(int frames);
    /// Loads now, inside the call (the host's first scene and tests).
    static bool LoadSceneImmediate(std::string_view nameOrPath);

    /// Scene-loaded listeners: (scene, mode). Snapshot on invoke.
    static int AddSceneLoadedListener(std::function<void(Scene&, LoadSceneMode)> listener);
    static void RemoveSceneLoadedListener(int id);

    /// Frame phase: pending loads and background progress.
    static void ProcessPending();
    /// Counted no-op standing for releasing unreferenced assets and collecting garbage.
    static void UnloadUnusedAssets();
    static int unloadUnusedAssetsCount();

    /// Destroys everything, persistent objects included (test and host teardown).
    static void Reset();
};

}  // namespace engine
