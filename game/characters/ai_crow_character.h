#pragma once
// AICrowCharacter: a walker that paces the faces by itself through its crow-walk behaviour at 50,
// which any walk or animation command pre-empts.

#include <memory>

#include "game/characters/ai_crow_walk_behaviour.h"
#include "game/characters/ai_walker_character.h"

class AICrowCharacter : public AIWalkerCharacter {
  public:
    static constexpr int kCrowWalkPriority = 50;

    AICrowCharacter();
    ~AICrowCharacter() override;

    /// The walker start step, then the crow walk at 50.
    void Start() override;

    /// None before the start step.
    AICrowWalkBehaviour* crowWalkBehaviour() const { return _crowWalkBehaviour.get(); }

  private:
    std::unique_ptr<AICrowWalkBehaviour> _crowWalkBehaviour;
};
