#pragma once
// OlderMechanismAudio: the state the older dragger's and rotator's sound components share, with the
// two steps they share: following the touch (interaction start and stop) and following the actuator's
// motion (movement start and stop, and the speed parameter while it moves).

#include <string_view>

namespace engine {
class GameObject;
}

struct OlderMechanismAudio {
    bool interactionActive = false;
    bool movementActive = false;
    /// Last values computed: the position fraction sent and the speed of the last speed update.
    float positionNormalised = 0.0f;
    float currentSpeed = 0.0f;

    /// Posts the start event when a touch began since the last call, the stop event when it ended.
    void UpdateInteraction(bool touchActive, std::string_view startEvent, std::string_view stopEvent,
                           engine::GameObject* object);
    /// Takes the speed of this update: a speed at the threshold or above starts the movement (start
    /// event), one below it stops a movement (stop event, and no speed this time); a moving mechanism
    /// sends its speed.
    void UpdateMovement(float speed, float threshold, std::string_view startEvent, std::string_view stopEvent,
                        std::string_view speedParameter, engine::GameObject* object);
};
