/*
 * Builds, switches and tears down the tree of game objects, keeping parent links, scene root lists
 * and active flags in step with the notices sent to behaviours. Activation and destruction share
 * one pattern: collect the affected subtree in preorder, update its flags, gather its behaviours,
 * and only then call out, because callbacks may change the tree. Destruction comes in two stages,
 * a request that marks the subtree and a later teardown that sends notices and frees it.
 */
#include "engine/core/game_object.h"

#include <algorithm>
#include <deque>
#include <typeindex>

#include "engine/core/activation_batch.h"
#include "engine/core/behaviour_lifecycle.h"
#include "engine/core/execution_order.h"
#include "engine/core/log.h"
#include "engine/core/object_lifetime.h"
#include "engine/core/routine_hooks.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"

namespace engine {

namespace {

/// The lists one activation change works with, cleared and handed back when it is done.
struct ActivationScratch {
    std::vector<GameObject*> changed;
    std::vector<GameObject*> stack;
    // Held as Ref, not as plain pointers, since a callback may destroy a behaviour further down
    // the list; the notice loops check Get for null.
    std::vector<Ref<Behaviour>> behaviours;

    class Lease {
      public:
        Lease() : scratch(Take()) {}
        ~Lease() {
            scratch.changed.clear();
            scratch.stack.clear();
            scratch.behaviours.clear();
            --Depth();
        }
        // A copy would lower the depth twice, and a later lease could then take a set still in
        // use.
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;

        ActivationScratch& scratch;

      private:
        static std::size_t& Depth() {
            thread_local std::size_t depth = 0;
            return depth;
        }
        // A deque, so that a deeper level's set never moves the ones in use above it.
        static ActivationScratch& Take() {
            thread_local std::deque<ActivationScratch> levels;
            if (Depth() == levels.size()) levels.emplace_back();
            // The outermost change works with levels[0], and one started from its callbacks with
            // levels[1]. A level is built the first time its depth is reached and then kept for
            // the thread.
            return levels[Depth()++];
        }
    };
};

}  // namespace

GameObject::GameObject() {
    name = "GameObject";
    _transform = NewObject<Transform>();
    // Wired by hand instead of through AttachComponent, so the Transform holds index 0 before
    // anything else can be attached.
    _transform->_gameObject = this;
    _transform->name = name;
    _components.push_back(_transform);
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string_view objectName, Transform* parent) {
    GameObject* go = NewObject<GameObject>();
    go->name.assign(objectName);
    go->_transform->name = go->name;
    // A parent that is no longer alive counts as none, and the object becomes a root.
    if (parent != nullptr && engine::IsAlive(parent)) {
        go->_scene = parent->gameObject()->_scene;
        go->_transform->_parent = parent;
        parent->_children.push_back(go->_transform);
        // Copied directly without a refresh: the new object holds only its Transform so far.
        // Components attached later read this flag.
        go->_activeInHierarchy = parent->gameObject()->_activeInHierarchy;
    } else {
        go->_scene = SceneManager::SceneForNewObjects();
        if (go->_scene != nullptr) go->_scene->AddRootInternal(go);
    }
    return go;
}

GameObject* GameObject::CreateInScene(std::string_view objectName, Scene* scene) {
    if (scene == nullptr) return Create(objectName);
    GameObject* go = NewObject<GameObject>();
    go->name.assign(objectName);
    go->_transform->name = go->name;
    go->_scene = scene;
    scene->AddRootInternal(go);
    return go;
}

void GameObject::AttachComponent(Component* component) {
    if (component == nullptr) return;
    if (IsDestroyRequested()) {
        Log::Error("AddComponent on a destroyed object '" + name + "'", this);
        Object::DestroyImmediate(component);
        return;
    }
    // Owner and order must be set before Activate, which can run Awake and OnEnable inside this
    // call.
    component->_gameObject = this;
    // typeid of the dereferenced pointer gives the most derived type, so an order set for a base
    // class does not reach its subclasses; those need their own entry or get 0.
    component->_executionOrder = ExecutionOrder::Get(std::type_index(typeid(*component)));
    if (component->name.empty()) component->name = name;
    _components.push_back(component);
    if (auto* b = dynamic_cast<Behaviour*>(component)) {
        if (ActivationBatch::IsOpen()) {
            ActivationBatch::Collect(b);
        } else {
            BehaviourLifecycle::Activate(b);
        }
    }
}

void GameObject::RemoveComponentInternal(Component* component) {
    auto it = std::find(_components.begin(), _components.end(), component);
    if (it != _components.end()) _components.erase(it);
}

void GameObject::SetActive(bool value) {
    if (!engine::IsAlive(this) || _activeSelf == value) return;
    _activeSelf = value;
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = _transform->parent();
    const bool now = _activeSelf && (parent == nullptr || parent->gameObject()->_activeInHierarchy);
    // Under an inactive parent, SetActive(true) ends here: the object's own flag is stored, but
    // the callbacks wait until the ancestor becomes active.
    if (now == _activeInHierarchy) return;

    // The working lists keep their capacity between calls, one set per nesting level (a callback below
    // may switch other objects), so showing and hiding parts of a screen every frame allocates nothing.
    ActivationScratch::Lease lease;
    std::vector<GameObject*>& changed = lease.scratch.changed;
    std::vector<GameObject*>& stack = lease.scratch.stack;
    std::vector<Ref<Behaviour>>& behaviours = lease.scratch.behaviours;
    stack.push_back(this);

    // Flip the flags over the whole affected subtree first, so callbacks see a consistent hierarchy.
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        const Transform* p = go->_transform->parent();
        const bool active = go->_activeSelf && (p == nullptr || p->gameObject()->_activeInHierarchy);
        // A child whose result is unchanged shields its subtree. When a parent is shown, a child
        // with _activeSelf false stays inactive, so nothing below it can change either.
        if (active == go->_activeInHierarchy && go != this) continue;
        go->_activeInHierarchy = active;
        changed.push_back(go);
        // Pushed last to first so the first child is popped first. With children A and B, A and
        // its whole subtree are handled before B, giving preorder.
        for (auto it = go->_transform->_children.rbegin(); it != go->_transform->_children.rend(); ++it)
            stack.push_back((*it)->gameObject());
    }

    for (GameObject* go : changed)
        for (Component* c : go->_components)
            if (auto* b = dynamic_cast<Behaviour*>(c)) behaviours.emplace_back(b);

    if (now) {
        // With a batch open the flags are already switched, but the activation notices are left to
        // the batch.
        if (ActivationBatch::IsOpen()) {
            for (auto& r : behaviours) ActivationBatch::Collect(r.Get());
            return;
        }
        // The flag is read again for each behaviour because an earlier callback may have hidden
        // its object since the list was made.
        for (auto& r : behaviours)
            if (Behaviour* b = r.Get(); b != nullptr && b->gameObject()->_activeInHierarchy)
                BehaviourLifecycle::Activate(b);
    } else {
        for (auto& r : behaviours) {
            if (Behaviour* b = r.Get()) {
                // Routines are told of the deactivation before OnDisable can run.
                RoutineHooks::OnHostDeactivated(b);
                BehaviourLifecycle::Deactivate(b);
            }
        }
    }
}

void GameObject::CollectHierarchy(std::vector<GameObject*>& out, bool includeInactive) const {
    // Stopping at an inactive object loses no active ones, since a descendant cannot be active in
    // the hierarchy below it.
    if (!includeInactive && !_activeInHierarchy) return;
    out.push_back(const_cast<GameObject*>(this));
    for (Transform* child : _transform->_children)
        child->gameObject()->CollectHierarchy(out, includeInactive);
}

void GameObject::DontDestroyOnLoad(Object* object) {
    GameObject* go = dynamic_cast<GameObject*>(object);
    if (go == nullptr) {
        if (auto* c = dynamic_cast<Component*>(object)) go = c->gameObject();
    }
    if (!engine::IsAlive(go)) return;
    // The whole tree moves, not just the object passed in, because scenes list roots only and a
    // tree belongs to one scene.
    GameObject* root = go->_transform->root()->gameObject();
    Scene* persistent = SceneManager::PersistentScene();
    if (root->_scene == persistent) return;
    if (root->_scene != nullptr) root->_scene->RemoveRootInternal(root);
    persistent->AddRootInternal(root);
    std::vector<GameObject*> tree;
    // Inactive objects are included by default here, so hidden parts get the new scene too.
    root->CollectHierarchy(tree);
    for (GameObject* g : tree) g->_scene = persistent;
}

GameObject* GameObject::Find(std::string_view objectName) {
    GameObject* found = nullptr;
    SceneManager::ForEachLoadedScene([&](Scene& scene) {
        // The return after a match leaves only the current scene's callback; this check turns the
        // calls for the remaining scenes into no-ops.
        if (found != nullptr) return;
        std::vector<GameObject*> tree;
        for (GameObject* root : scene.rootObjects()) {
            tree.clear();
            root->CollectHierarchy(tree, false);
            for (GameObject* g : tree)
                if (g->name == objectName) {
                    found = g;
                    return;
                }
        }
    });
    return found;
}

// Marks the subtree and its components at once, so GetComponent skips them although they are freed
// later.
void GameObject::OnDestroyRequested() {
    std::vector<GameObject*> tree;
    CollectHierarchy(tree);
    for (GameObject* g : tree) {
        g->MarkDestroyRequested();
        for (Component* c : g->_components) c->MarkDestroyRequested();
    }
}

void GameObject::OnObjectDestroyed() {
    // The flag is set on the whole subtree below, so a descendant whose notices are sent from here
    // does not repeat them when its own teardown is called.
    if (_tearingDown) return;
    // Notices for the whole subtree: every OnDisable first, then every OnDestroy, preorder.
    std::vector<GameObject*> tree;
    CollectHierarchy(tree);
    for (GameObject* g : tree) {
        g->_tearingDown = true;
        g->MarkDestroyRequested();
    }
    std::vector<Ref<Behaviour>> behaviours;
    for (GameObject* g : tree)
        for (Component* c : g->_components)
            if (auto* b = dynamic_cast<Behaviour*>(c)) behaviours.emplace_back(b);
    // Two passes over one list: every behaviour gets its OnDisable while none has yet received
    // OnDestroy from this teardown.
    for (auto& r : behaviours)
        if (Behaviour* b = r.Get()) {
            RoutineHooks::OnHostDestroyed(b);
            BehaviourLifecycle::NotifyDisableOnly(b);
        }
    for (auto& r : behaviours)
        if (Behaviour* b = r.Get()) BehaviourLifecycle::NotifyDestroyOnly(b);

    // Unhook from the hierarchy, then free children first.
    if (engine::IsAlive(this)) {
        // Only the top of the subtree needs unhooking, from its parent's children or from the
        // scene's roots; the descendants go with it.
        if (Transform* parent = _transform->_parent) {
            auto& siblings = parent->_children;
            siblings.erase(std::remove(siblings.begin(), siblings.end(), _transform), siblings.end());
            _transform->_parent = nullptr;
        } else if (_scene != nullptr) {
            _scene->RemoveRootInternal(this);
        }
    }
    // Reverse preorder reaches descendants before their ancestors: a tree listed as P, A, B is
    // freed as B, A, P.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        GameObject* g = *it;
        if (!engine::IsAlive(g)) continue;
        std::vector<Component*> components;
        // Emptying the member list first means RemoveComponentInternal, called as each component
        // dies, finds nothing and cannot disturb this loop. Walking backwards leaves the Transform
        // at index 0 until last.
        components.swap(g->_components);
        for (auto c = components.rbegin(); c != components.rend(); ++c) ObjectLifetime::DestroyNow(*c);
        g->_transform = nullptr;
        // This object is already being destroyed by the caller, so only the descendants are
        // destroyed here.
        if (g != this) ObjectLifetime::DestroyNow(g);
    }
}

}  // namespace engine
