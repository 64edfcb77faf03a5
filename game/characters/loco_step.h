#pragma once
// LocoStep: one step of a character from one face to the next, as navigation and the doors read it.
// The walking locomotion fills it in; only what other subsystems read is here so far.

#include "game/world/nav/nav_face.h"

/// One end of a step.
struct LocoHalfStep {
    /// The face at this end; none at a step that starts or ends off the graph.
    NavFace* face = nullptr;
};

class LocoStep {
  public:
    LocoHalfStep start;
    LocoHalfStep end;
    /// 0 at the start face, 1 at the end face.
    float progress = 0.0f;
    /// The progress up to which the character still counts as on the start face.
    float halfway = 0.5f;

    /// Both faces present and exactly one of them a stair run.
    bool StairTransition() const { return ExactlyOneIs(NavFace::NavFaceType::Stairs); }
    /// Both faces present and exactly one of them a ladder.
    bool LadderTransition() const { return ExactlyOneIs(NavFace::NavFaceType::Ladder); }

  private:
    bool ExactlyOneIs(NavFace::NavFaceType type) const {
        if (start.face == nullptr || end.face == nullptr) return false;
        return (start.face->navFaceType == type) != (end.face->navFaceType == type);
    }
};
