#pragma once
// WorldCube: the six flat walkable faces of a unit cube at the object's pose, by index 0 top,
// 1 bottom, 2 left, 3 right, 4 front, 5 back. Faces whose enabledFaces entry is false are made but
// never registered.

#include <array>
#include <memory>

#include "engine/core/behaviour.h"
#include "game/world/nav/nav_face.h"

class WorldCube final : public engine::Behaviour {
  public:
    static constexpr int kFaceCount = 6;

    WorldCube();
    ~WorldCube() override;

    std::array<bool, kFaceCount> enabledFaces{true, true, true, true, true, true};

    void Start() override;
    /// After a move the faces are placed again and marked dirty, so their edges follow.
    void Update() override;

    /// Null before the start step or outside 0..5. Valid while the cube lives.
    NavFace* navFace(int index) const;

    /// Editor drawing: a unit box under the object's pose and scale.
    void OnDrawGizmos() const;

  private:
    void PlaceFaces();

    std::array<std::unique_ptr<NavFace>, kFaceCount> _navFaces;
};
