#pragma once
// CharacterMovement: a scripted movement that works out, frame by frame, where a character stands and
// how it is turned, without the path machinery. Whoever drives one reads position and rotation after
// each Update and applies them.

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "game/world/nav/nav_face.h"

class CharacterMovement {
  public:
    virtual ~CharacterMovement() = default;

    engine::Vector3 position{0.0f, 0.0f, 0.0f};
    engine::Quaternion rotation = engine::Quaternion::identity;
    bool hasFinished = false;
    NavFace::NavFaceType currentNavFaceType = NavFace::NavFaceType::Flat;

    virtual void Start() = 0;
    /// Advances by deltaTime; returns the part of it left over once the movement has finished (0 while
    /// it still runs), so a sequence can hand it on.
    virtual float Update(float deltaTime) = 0;
    virtual void Stop() = 0;
};
