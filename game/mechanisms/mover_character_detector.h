#pragma once
// MoverCharacterDetector: tells whether a character stands on one mover, checked once a frame in the
// late-frame pass after navigation has settled. Until the characters and their walkable faces are
// wired in, the check finds no one and the answer stays false.

namespace engine {
class Transform;
}

class MoverCharacterDetector {
public:
    /// Looks for characters on the faces under the mover's object and keeps the answer.
    void CheckForCharacter(engine::Transform* transform);
    /// The answer of the last check.
    bool IsCharacterOnMover() const { return _characterOnMover; }

private:
    friend struct MoverCharacterDetectorTestAccess;
    bool _characterOnMover = false;
};
