#pragma once
// SequentialMovement: plays movements one after another, handing the time one leaves over to the next
// within the same update, and shows the pose of the one playing.

#include <cstddef>
#include <deque>
#include <memory>

#include "game/characters/character_movement.h"

class SequentialMovement : public CharacterMovement {
  public:
    /// Appends the movement (null is ignored), starts it when it is now the only one, and clears
    /// hasFinished.
    void AddMovement(std::unique_ptr<CharacterMovement> movement);
    /// Drops every movement; the sequence has finished.
    void ClearMovement();
    std::size_t Count() const { return _childMovements.size(); }

    void Start() override;
    /// Drives the first movement with the time left until none is left over; a finished one is
    /// stopped and dropped and the next one started. Returns the time left once all have finished.
    float Update(float deltaTime) override;
    void Stop() override {}

  private:
    std::deque<std::unique_ptr<CharacterMovement>> _childMovements;
};
