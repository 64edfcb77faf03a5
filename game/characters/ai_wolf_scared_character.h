#pragma once
// AIWolfScaredCharacter: a walker that runs away from any wolf that comes near (its run-away behaviour
// at 50, under any walk or animation command). Only a stepped locomotion runs away.

#include <memory>

#include "engine/reflect/type_builder.h"
#include "game/characters/ai_run_away_from_wolf_behaviour.h"
#include "game/characters/ai_walker_character.h"

class AIWolfScaredCharacter : public AIWalkerCharacter {
  public:
    static constexpr int kRunAwayPriority = 50;

    /// A wolf whose path is shorter than this many steps counts as chasing.
    int distanceBeforePoo = 3;

    AIWolfScaredCharacter();
    ~AIWolfScaredCharacter() override;

    /// The walker start step, then the run-away behaviour at 50; none on another kind of locomotion.
    void Start() override;

    /// None before the start step, or on another kind of locomotion.
    AIRunAwayFromWolfBehaviour* runawayBehaviour() const { return _runawayBehaviour.get(); }

    static void RegisterType(engine::TypeBuilder<AIWolfScaredCharacter>& builder);

  private:
    std::unique_ptr<AIRunAwayFromWolfBehaviour> _runawayBehaviour;
};
