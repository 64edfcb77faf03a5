#pragma once
// Template bodies of the GameObject child and parent searches.

#include "engine/core/transform.h"

namespace engine {

namespace detail {
template <class T>
T* FindInChildren(const GameObject* go, bool includeInactive) {
    if (!includeInactive && !go->activeInHierarchy()) return nullptr;
    if (T* t = go->GetComponent<T>()) return t;
    for (Transform* child : go->transform()->children())
        if (T* t = FindInChildren<T>(child->gameObject(), includeInactive)) return t;
    return nullptr;
}
template <class T>
void CollectInChildren(const GameObject* go, std::vector<T*>& out, bool includeInactive) {
    if (!includeInactive && !go->activeInHierarchy()) return;
    go->GetComponents(out);
    for (Transform* child : go->transform()->children())
        CollectInChildren<T>(child->gameObject(), out, includeInactive);
}
}  // namespace detail

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    return detail::FindInChildren<T>(this, includeInactive);
}
template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    detail::CollectInChildren<T>(this, out, includeInactive);
}
template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const Transform* t = _transform; t != nullptr; t = t->parent()) {
        const GameObject* go = t->gameObject();
        if (!includeInactive && !go->activeInHierarchy()) continue;
        if (T* found = go->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return _gameObject->GetComponentInParent<T>(includeInactive);
}
template <class T>
void Component::GetComponents(std::vector<T*>& out) const {
    _gameObject->GetComponents(out);
}

}  // namespace engine
