#pragma once
// AIBehaviourSelector: a character's root behaviour. Each frame it picks the highest-priority behaviour
// that has not finished (the running current one keeps a tie; among others of equal priority the one
// added first wins), pauses the running one it replaces, resumes the chosen one and runs it.

#include <cstddef>
#include <vector>

#include "game/characters/ai_behaviour.h"

class AIBehaviourSelector : public AIBehaviour {
  public:
    /// Running from the start.
    explicit AIBehaviourSelector(AICharacter* character);

    /// Appends; the same behaviour may be added twice. The selector does not own its behaviours.
    void AddBehaviour(AIBehaviour* behaviour);
    /// Removes the first occurrence; the current behaviour stays current.
    void RemoveBehaviour(AIBehaviour* behaviour);

    void Update() override;
    /// Tells every behaviour of the list, whatever its status.
    void OnTeleported() override;
    const char* TypeName() const override { return "AIBehaviourSelector"; }

    AIBehaviour* currentBehaviour() const { return _currentBehaviour; }
    const std::vector<AIBehaviour*>& behaviours() const { return _behaviours; }

  private:
    /// The behaviour trace, when the switch is on.
    void Trace(const char* prefix, const AIBehaviour* behaviour) const;

    /// Room for a character's behaviours: the walkers hold about eight.
    static constexpr std::size_t kBehaviourCapacity = 8;

    std::vector<AIBehaviour*> _behaviours;
    AIBehaviour* _currentBehaviour = nullptr;
};
