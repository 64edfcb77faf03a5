#pragma once
// WorldFace: one flat walkable face with the standard four edges at the object's pose, registered in
// its start step and never unregistered.

#include "engine/math/vector3.h"
#include "game/world/nav/world_base.h"

class WorldFace final : public WorldBase {
  public:
    // Where the standard flat layout puts the edges; kept for the scene data, read by nothing.
    engine::Vector3 edgeAPosition{0.5f, 0.0f, 0.0f};
    engine::Vector3 edgeBPosition{0.0f, 0.0f, 0.5f};
    engine::Vector3 edgeCPosition{-0.5f, 0.0f, 0.0f};
    engine::Vector3 edgeDPosition{0.0f, 0.0f, -0.5f};

    void Start() override;
    void Update() override;

    /// Makes the face at the object's pose, named after it, and registers it.
    void Init();

    /// Editor drawing: the face as a flat box under the object's pose and scale.
    void OnDrawGizmos() const;
    /// Editor drawing when selected: a marker sphere with a line along up.
    void OnDrawGizmosSelected() const;
};
