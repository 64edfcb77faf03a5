#pragma once
// NavBlockerVolume: a box around its object's position whose inside no step may enter or leave. The box
// is axis-aligned in the world and follows the object's position at every test; the object's rotation
// and scale are not applied. A door encloses its face in one and enables it while closed.

#include "engine/math/bounds.h"
#include "engine/math/vector3.h"
#include "engine/reflect/type_builder.h"
#include "game/world/nav/nav_blocker.h"

class NavBlockerVolume : public NavBlocker {
  public:
    /// Full size of the box.
    engine::Vector3 size{1.0f, 1.0f, 1.0f};

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Blocks when enabled and either face stands in the box (its surface counts as inside).
    bool IsBlockingConnection(const NavFace* faceA, const NavFace* faceB) const override;
    using NavBlocker::IsBlockingConnection;
    /// Box centre at the object's world position, half size size / 2.
    void SetBoundsPositionAndSize();

    /// Editor drawing: refreshes the box, then outlines size at the object, turned by its rotation.
    void OnDrawGizmos() const;

    const engine::Bounds& bounds() const { return _bounds; }
    bool isBlockerEnabled() const { return _enabled; }

    static void RegisterType(engine::TypeBuilder<NavBlockerVolume>& builder);

  private:
    void RefreshBounds() const;

    /// Follows the object at every test, so it is refreshed by const queries too.
    mutable engine::Bounds _bounds{engine::Vector3::zero, engine::Vector3::one};
    bool _enabled = false;
};
