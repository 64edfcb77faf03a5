#pragma once
// Component: something attached to a GameObject. The Transform is always the first component.

#include <string>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
  public:
    GameObject* gameObject() const { return _gameObject; }
    Transform* transform() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    void GetComponents(std::vector<T*>& out) const;

    /// Execution order taken from the project table when the component was made.
    int executionOrder() const { return _executionOrder; }

  protected:
    void OnObjectDestroyed() override;

  private:
    friend class GameObject;
    friend class BehaviourLifecycle;
    GameObject* _gameObject = nullptr;
    int _executionOrder = 0;
};

}  // namespace engine
