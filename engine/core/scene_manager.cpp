/*
 * Holds the process-wide scene state and swaps one set of scenes for the next. LoadScene and
 * LoadSceneAsync only check and note a request; ProcessPending carries it out later, the single
 * load first, then at most one background activation. These and the immediate load all end in
 * DoLoad, which destroys the loaded scenes, builds the new one through the installed source and
 * calls the listeners. Without a source every load fails, and pointers to loaded scenes die when
 * DoLoad or Reset clears the list.
 */
#include "engine/core/scene_manager.h"

#include <algorithm>

#include "engine/core/activation_batch.h"
#include "engine/core/behaviour_lifecycle.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/object_lifetime.h"
#include "engine/core/routine_hooks.h"
#include "engine/core/time.h"

namespace engine {
namespace {

// loaded and persistent own their scenes, while active only points into loaded and must be nulled
// or replaced when that list is cleared.
struct State {
    std::vector<std::unique_ptr<Scene>> loaded;
    std::unique_ptr<Scene> persistent;
    Scene* active = nullptr;
    SceneSource source;
    std::vector<std::string> buildScenes;
    std::string pendingSingle;
    bool hasPendingSingle = false;
    std::vector<std::shared_ptr<AsyncOperation>> async;
    int asyncFrames = 1;
    std::vector<std::pair<int, std::function<void(Scene&, LoadSceneMode)>>> listeners;
    int nextListener = 1;
    int nextHandle = 1;
    int unloadCount = 0;
};

State& S() {
    static State s;
    return s;
}

// Made on first use, and again after Reset. It stays out of loaded, so DoLoad spares it and
// SetActiveScene refuses it.
Scene& Persistent() {
    auto& s = S();
    if (!s.persistent) {
        s.persistent = std::make_unique<Scene>();
        s.persistent->name = "DontDestroyOnLoad";
        s.persistent->isPersistent = true;
        s.persistent->isLoaded = true;
        s.persistent->handle = -1;
    }
    return *s.persistent;
}

// The path a request names: an exact build-list path, else the first build path with that name,
// else the text as given.
std::string ResolvePath(std::string_view nameOrPath) {
    auto& s = S();
    // With "a/Town.json" listed before "b/Town.json", "Town" gives the first, and only the full
    // path reaches the second.
    for (const auto& p : s.buildScenes)
        if (p == nameOrPath) return p;
    for (const auto& p : s.buildScenes)
        if (SceneManager::NameFromPath(p) == nameOrPath) return p;
    return std::string(nameOrPath);
}

bool Exists(const std::string& path) {
    auto& s = S();
    return s.source.exists && s.source.exists(path);
}

void DestroyScenes(const std::vector<Scene*>& scenes) {
    // Disable everything first, then destroy root by root.
    std::vector<Ref<GameObject>> roots;
    // Refs are taken before any handler runs, since disabling or destroying one root may destroy
    // another; Get then gives null and it is skipped.
    for (Scene* scene : scenes)
        for (GameObject* root : scene->rootObjects()) roots.emplace_back(root);
    std::vector<GameObject*> tree;
    for (auto& r : roots) {
        if (GameObject* root = r.Get()) {
            tree.clear();
            root->CollectHierarchy(tree);
            for (GameObject* g : tree)
                for (Component* c : g->components())
                    if (auto* b = dynamic_cast<Behaviour*>(c)) {
                        RoutineHooks::OnHostDestroyed(b);
                        BehaviourLifecycle::NotifyDisableOnly(b);
                    }
        }
    }
    for (auto& r : roots)
        if (GameObject* root = r.Get()) ObjectLifetime::DestroyNow(root);
}

bool DoLoad(const std::string& path) {
    auto& s = S();
    // Checked before anything is destroyed, so a missing scene leaves the loaded ones and the
    // active one as they were.
    if (!Exists(path)) {
        Log::Error("Scene '" + path +
                   "' couldn't be loaded: it is not in the build list or has no scene file");
        return false;
    }
    std::vector<Scene*> old;
    for (auto& sc : s.loaded) old.push_back(sc.get());
    DestroyScenes(old);
    s.loaded.clear();
    s.active = nullptr;

    auto scene = std::make_unique<Scene>();
    scene->path = path;
    scene->name = SceneManager::NameFromPath(path);
    scene->buildIndex = SceneManager::GetBuildIndexByScenePath(path);
    scene->handle = s.nextHandle++;
    scene->isLoaded = true;
    Scene* raw = scene.get();
    s.loaded.push_back(std::move(scene));
    // Active before the build, so SceneForNewObjects gives this scene to objects made while it is
    // being built.
    s.active = raw;
    bool built;
    {
        ActivationBatch batch;
        built = s.source.build(*raw, path);
    }
    // A failed build is only logged: the scene stays loaded and active, the listeners still run
    // and the result is true.
    if (!built) Log::Error("Scene '" + path + "' was loaded with errors");
    Time::NotifySceneLoaded();
    // Runs over a copy, so a listener may add or remove listeners; one removed during the round is
    // still called in it.
    auto listeners = s.listeners;
    for (auto& [id, fn] : listeners) fn(*raw, LoadSceneMode::Single);
    return true;
}

}  // namespace

Scene* SceneManager::GetActiveScene() {
    return S().active;
}

bool SceneManager::SetActiveScene(Scene* scene) {
    auto& s = S();
    for (auto& sc : s.loaded)
        if (sc.get() == scene) {
            s.active = scene;
            return true;
        }
    return false;
}

Scene* SceneManager::PersistentScene() {
    return &Persistent();
}

int SceneManager::sceneCount() {
    return static_cast<int>(S().loaded.size());
}

Scene* SceneManager::GetSceneAt(int index) {
    auto& s = S();
    if (index < 0 || index >= static_cast<int>(s.loaded.size())) return nullptr;
    return s.loaded[index].get();
}

Scene* SceneManager::GetSceneByName(std::string_view name) {
    for (auto& sc : S().loaded)
        if (sc->name == name) return sc.get();
    return nullptr;
}

void SceneManager::ForEachLoadedScene(const std::function<void(Scene&)>& fn) {
    auto& s = S();
    // Indexed, with the size read afresh each turn: fn may append a scene through
    // SceneForNewObjects, which could invalidate iterators. That scene is visited too.
    for (std::size_t i = 0; i < s.loaded.size(); ++i) fn(*s.loaded[i]);
    fn(Persistent());
}

Scene* SceneManager::SceneForNewObjects() {
    auto& s = S();
    if (s.active == nullptr) {
        auto scene = std::make_unique<Scene>();
        scene->name = "Untitled";
        scene->handle = s.nextHandle++;
        scene->isLoaded = true;
        s.active = scene.get();
        s.loaded.push_back(std::move(scene));
    }
    return s.active;
}

void SceneManager::SetBuildScenes(std::vector<std::string> paths) {
    S().buildScenes = std::move(paths);
}
int SceneManager::sceneCountInBuildSettings() {
    return static_cast<int>(S().buildScenes.size());
}

std::string SceneManager::GetScenePathByBuildIndex(int index) {
    auto& s = S();
    if (index < 0 || index >= static_cast<int>(s.buildScenes.size())) return {};
    return s.buildScenes[index];
}

int SceneManager::GetBuildIndexByScenePath(std::string_view path) {
    auto& s = S();
    for (std::size_t i = 0; i < s.buildScenes.size(); ++i)
        if (s.buildScenes[i] == path) return static_cast<int>(i);
    return -1;
}

std::string SceneManager::NameFromPath(std::string_view path) {
    std::size_t slash = path.find_last_of('/');
    std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
    std::size_t dot = file.rfind('.');
    // Only the last extension goes, and a leading dot is kept: "a/b.c.json" gives "b.c", ".json"
    // stays ".json".
    if (dot != std::string_view::npos && dot > 0) file = file.substr(0, dot);
    return std::string(file);
}

void SceneManager::SetSceneSource(SceneSource source) {
    S().source = std::move(source);
}

void SceneManager::LoadScene(std::string_view nameOrPath) {
    auto& s = S();
    std::string path = ResolvePath(nameOrPath);
    if (!Exists(path)) {
        Log::Error("Scene '" + std::string(nameOrPath) +
                   "' couldn't be loaded: it is not in the build list or has no scene file");
        return;
    }
    // There is one slot: a later call before ProcessPending replaces this request, while a call
    // that fails the check above leaves it standing.
    s.pendingSingle = std::move(path);
    s.hasPendingSingle = true;
}

void SceneManager::LoadScene(int buildIndex) {
    std::string path = GetScenePathByBuildIndex(buildIndex);
    if (path.empty()) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) +
                   " couldn't be loaded: no such index");
        return;
    }
    LoadScene(path);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view nameOrPath) {
    auto& s = S();
    std::string path = ResolvePath(nameOrPath);
    if (!Exists(path)) {
        Log::Error("Scene '" + std::string(nameOrPath) +
                   "' couldn't be loaded: it is not in the build list or has no scene file");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    op->_scene = std::move(path);
    // The list shares ownership, so the load goes on even if the caller drops the handle.
    s.async.push_back(op);
    return op;
}

void SceneManager::SetAsyncLoadFrames(int frames) {
    // At least 1, since ProcessPending divides by it. Loads under way follow the new value too.
    S().asyncFrames = std::max(1, frames);
}

bool SceneManager::LoadSceneImmediate(std::string_view nameOrPath) {
    return DoLoad(ResolvePath(nameOrPath));
}

int SceneManager::AddSceneLoadedListener(std::function<void(Scene&, LoadSceneMode)> listener) {
    auto& s = S();
    // Ids are not reused, even after Reset, so an old id can't remove a newer listener.
    int id = s.nextListener++;
    s.listeners.emplace_back(id, std::move(listener));
    return id;
}

void SceneManager::RemoveSceneLoadedListener(int id) {
    auto& l = S().listeners;
    l.erase(std::remove_if(l.begin(), l.end(), [id](const auto& p) { return p.first == id; }), l.end());
}

void SceneManager::ProcessPending() {
    auto& s = S();
    if (s.hasPendingSingle) {
        // The slot is emptied before the load, so a LoadScene call made by a handler or listener
        // during it is kept for the next ProcessPending.
        s.hasPendingSingle = false;
        std::string path = std::move(s.pendingSingle);
        DoLoad(path);
    }
    if (s.async.empty()) return;
    // Progress first, then at most one activation per frame, in request order.
    auto ops = s.async;
    // ops is a copy because the activation below may add operations; those first progress on the
    // next call. With asyncFrames 2, the first call gives 0.45 and the second 0.9.
    for (auto& op : ops) {
        if (op->_done) continue;
        ++op->_framesLoading;
        op->_progress =
            std::min(0.9f, 0.9f * static_cast<float>(op->_framesLoading) / static_cast<float>(s.asyncFrames));
    }
    for (auto& op : ops) {
        if (op->_done || op->_progress < 0.9f || !op->allowSceneActivation) continue;
        if (op->_readyFrame < 0) {
            // Activation always happens at a frame start after the one that reached 0.9 with activation
            // allowed.
            op->_readyFrame = Time::frameCount();
            continue;
        }
        DoLoad(op->_scene);
        op->_progress = 1.0f;
        op->_done = true;
        // Taken off the list before its callbacks run, while ops keeps it alive for them. The
        // callbacks are copied too, so one may change completed.
        s.async.erase(std::remove(s.async.begin(), s.async.end(), op), s.async.end());
        auto callbacks = op->completed;
        for (auto& cb : callbacks) cb(*op);
        break;
    }
}

void SceneManager::UnloadUnusedAssets() {
    ++S().unloadCount;
}
int SceneManager::unloadUnusedAssetsCount() {
    return S().unloadCount;
}

void SceneManager::Reset() {
    auto& s = S();
    std::vector<Scene*> all;
    for (auto& sc : s.loaded) all.push_back(sc.get());
    all.push_back(&Persistent());
    // Must come before the lists are cleared, because all holds plain pointers to scenes they own.
    DestroyScenes(all);
    s.loaded.clear();
    s.persistent.reset();
    s.active = nullptr;
    s.pendingSingle.clear();
    s.hasPendingSingle = false;
    s.async.clear();
    s.listeners.clear();
    s.asyncFrames = 1;
    s.unloadCount = 0;
    // Loads fail until a new source is set. The handle and listener counters carry on from their
    // last values.
    s.source = {};
    s.buildScenes.clear();
}

}  // namespace engine
