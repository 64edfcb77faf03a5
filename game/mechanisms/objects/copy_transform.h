#pragma once
// CopyTransform: copies the flagged position axes (and, with `rotation`, the rotation) of a source onto
// a target every frame, in local or world terms; the other axes stay. Without a source it does nothing.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

class CopyTransform : public engine::Behaviour {
  public:
    /// Unset: this component's own transform (taken at set-up).
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::Transform> source;
    bool positionX = false;
    bool positionY = false;
    bool positionZ = false;
    bool rotation = false;
    bool localSpace = false;

    void Awake() override;
    void Update() override;

    static void RegisterType(engine::TypeBuilder<CopyTransform>& builder);
};
