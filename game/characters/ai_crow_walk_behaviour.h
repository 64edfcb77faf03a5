#pragma once
// AICrowWalkBehaviour: paces the graph one face per walk command, keeping a heading: straight on when
// it can, else turning to one side, the other, or back. Crossings that a crow blocker blocks, and links
// the crow may not use, are never taken.

#include <cstdint>

#include "engine/core/object.h"
#include "engine/math/vector3.h"
#include "game/characters/ai_behaviour.h"

class AICrowCharacter;
class NavFace;

class AICrowWalkBehaviour : public AIBehaviour {
  public:
    /// Starts Running, heading along the crow's forward.
    explicit AICrowWalkBehaviour(AICrowCharacter* crow);

    void Update() override;
    const char* TypeName() const override { return "AICrowWalkBehaviour"; }

    /// The face to step to from the current face and the heading to keep there; false, with the outputs
    /// untouched, when the heading is about zero or no edge leads anywhere.
    static bool FindNextFace(const NavFace* currentFace, engine::Vector3 currentDirection, NavFace*& nextFace,
                             engine::Vector3& nextDirection, std::int32_t navPermissions);

    engine::Vector3 travellingDirection() const { return _travellingDirection; }

  private:
    engine::Ref<AICrowCharacter> _crowCharacter;
    engine::Vector3 _travellingDirection;
};
