#pragma once
// CameraMenuInput: photo mode's touch reader. Each frame it hands up to two fingers to the scene's
// CameraPanController, which pans the camera with one finger and zooms with two. Touches over the UI
// are left to the UI, except on photo mode's own panel. The two finger records live as long as the
// component and the frame's touch list never grows past two, so reading touches allocates nothing.

#include <array>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "game/foundation/input/game_touch.h"

namespace engine {
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace engine

class CameraPanController;

class CameraMenuInput : public engine::Behaviour {
  public:
    static constexpr int MAX_FINGERS_TO_UPDATE = 2;

    /// The photo-mode panel touches may start on.
    engine::Ref<engine::GameObject> inputUIPanel;
    /// A moving finger that no driver owns is handed to the pan controller as a new touch.
    bool interactionOnMove = false;

    void Awake() override;
    void Update() override;

    GameTouch& GetTouchForFingerId(int id);
    /// Hands the touch to the pan controller as a new touch would be.
    void OnTouchBegan(GameTouch& touch);
    /// Ends the touches of both finger records.
    void EndAllTouches();
    /// Fills a record from a mouse button, while it is held or was released this frame.
    void PopulateGameTouchFromMouse(GameTouch& touch, int mBtnId);

    CameraPanController* panController() const { return _panController.Get(); }

    static void RegisterType(engine::TypeBuilder<CameraMenuInput>& builder);

  private:
    bool IsOverOtherUI(int fingerId) const;
    static void EndThroughDriver(GameTouch& touch);

    engine::Ref<CameraPanController> _panController;
    std::array<GameTouch, MAX_FINGERS_TO_UPDATE> _touches{GameTouch(0), GameTouch(1)};
    std::vector<GameTouch*> _currFrameTouches;
};
