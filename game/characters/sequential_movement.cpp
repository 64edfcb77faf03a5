/*
 * Runs queued movements in order and copies the pose of the front one into its own after each
 * update. Leftover time goes round the loop to the next movement, so with 0.5 s given and 0.2 s
 * needed by the first, the second gets 0.3 s in the same call.
 */
#include "game/characters/sequential_movement.h"

#include <utility>

void SequentialMovement::AddMovement(std::unique_ptr<CharacterMovement> movement) {
    if (movement == nullptr) return;
    _childMovements.push_back(std::move(movement));
    if (_childMovements.size() == 1) _childMovements.front()->Start();
    hasFinished = false;
}

void SequentialMovement::ClearMovement() {
    _childMovements.clear();
    hasFinished = true;
}

void SequentialMovement::Start() {
    if (!_childMovements.empty()) _childMovements.front()->Start();
}

float SequentialMovement::Update(float deltaTime) {
    // A zero or negative time skips the loop, so nothing is started, finished or moved.
    while (deltaTime > 0.0f && !hasFinished) {
        // An empty sequence that was never cleared has nothing to play: it has finished.
        if (_childMovements.empty()) {
            hasFinished = true;
            return deltaTime;
        }
        CharacterMovement& first = *_childMovements.front();
        deltaTime = first.Update(deltaTime);
        // Copied before the finished child is dropped below, so its last pose remains shown when
        // nothing follows.
        position = first.position;
        rotation = first.rotation;
        currentNavFaceType = first.currentNavFaceType;
        if (first.hasFinished) {
            first.Stop();
            _childMovements.pop_front();
            if (_childMovements.empty()) {
                hasFinished = true;
                return deltaTime;
            }
            _childMovements.front()->Start();
        }
    }
    return deltaTime;
}
