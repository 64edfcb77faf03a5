#pragma once
// GameObject: a named node of a scene with its own and in-hierarchy active flags, a layer, a
// Transform (always its first component) and its components in order.
//
// Lifecycle rules (see also behaviour.h):
// - AddComponent on an object active in the hierarchy runs Awake then OnEnable before it returns;
//   on an inactive one both wait until the object first becomes active. Start runs in the next start
//   phase, before the component's first fixed, per-frame or late step.
// - SetActive(false) sends OnDisable to every enabled behaviour below (preorder, components in order)
//   and stops their routines; SetActive(true) sends Awake where still due, then OnEnable. No second Start.
// - Destroy is carried out at the end of the frame: no further steps after the call; then OnDisable for
//   the whole subtree (preorder), then OnDestroy for the whole subtree (preorder), then the memory goes.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/new_object.h"

namespace engine {

class Scene;
class Transform;

class GameObject final : public Object {
  public:
    GameObject();
    ~GameObject() override;

    /// A new empty object, as a root of the active scene or under the parent.
    static GameObject* Create(std::string_view name = "GameObject", Transform* parent = nullptr);
    /// A new empty root object of the given scene.
    static GameObject* CreateInScene(std::string_view name, Scene* scene);

    Transform* transform() const { return _transform; }
    Scene* scene() const { return _scene; }
    int layer = 0;
    std::string tag = "Untagged";
    bool CompareTag(std::string_view t) const { return tag == t; }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool value);

    template <class T>
    T* AddComponent() {
        T* component = NewObject<T>();
        AttachComponent(component);
        return component;
    }
    /// Attaches a component made elsewhere (a factory). Runs set-up like AddComponent.
    void AttachComponent(Component* component);

    const std::vector<Component*>& components() const { return _components; }

    template <class T>
    T* GetComponent() const {
        for (Component* c : _components)
            if (auto* t = dynamic_cast<T*>(c); t != nullptr && !c->IsDestroyRequested()) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (Component* c : _components)
            if (auto* t = dynamic_cast<T*>(c); t != nullptr && !c->IsDestroyRequested()) out.push_back(t);
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        GetComponents(out);
        return out;
    }
    /// Self, then depth-first preorder; inactive subtrees are skipped unless includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren(out, includeInactive);
        return out;
    }
    /// Self, then the ancestors.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    /// Marks the object's root as persistent across single scene loads.
    static void DontDestroyOnLoad(Object* object);

    /// First active object with the name, over every loaded scene in order.
    static GameObject* Find(std::string_view name);

    /// Preorder walk of this object and its descendants.
    void CollectHierarchy(std::vector<GameObject*>& out, bool includeInactive = true) const;

    // Engine-internal.
    void SetSceneInternal(Scene* scene) { _scene = scene; }
    void RefreshActiveInHierarchy();

  protected:
    void OnObjectDestroyed() override;
    void OnDestroyRequested() override;

  private:
    friend class Transform;
    friend class Component;
    void RemoveComponentInternal(Component* component);

    Transform* _transform = nullptr;
    Scene* _scene = nullptr;
    std::vector<Component*> _components;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _tearingDown = false;
};

}  // namespace engine

#include "engine/core/detail/game_object_find.inl"
