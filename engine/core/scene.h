#pragma once
// Scene: a loaded set of root objects. The persistent pseudo-scene holds objects kept across single
// loads; it is never unloaded and never active.

#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
  public:
    std::string name;  ///< the file name without extension
    std::string path;  ///< as the build list and scene lists hold it; compared exactly
    int buildIndex = -1;
    int handle = 0;
    bool isLoaded = false;
    bool isPersistent = false;

    const std::vector<GameObject*>& rootObjects() const { return _roots; }
    int rootCount() const { return static_cast<int>(_roots.size()); }
    void GetRootGameObjects(std::vector<GameObject*>& out) const { out.assign(_roots.begin(), _roots.end()); }

    // Engine-internal.
    void AddRootInternal(GameObject* go, int index = -1);
    void RemoveRootInternal(GameObject* go);
    int RootIndexOf(const GameObject* go) const;

  private:
    std::vector<GameObject*> _roots;
};

}  // namespace engine
