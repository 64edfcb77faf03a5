#pragma once
// LevelSelectMandalaButton: one level of the mandala level select, a coin with the level's mandala and
// a live view of the level's diorama, standing on one face of the wheel. A tap on the centred coin
// starts the level or opens the resume menu; the scene's bookmarks call its named operations (load,
// unlock the next level, completion sound). Per frame it scales with its height on screen, turns its
// icon with the scroll, shows its parts while the coin faces the camera and keeps the diorama camera
// in the coin's on-screen shape.

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/math/vector3.h"
#include "game/foundation/input/i_touch_driver.h"

namespace engine {
class Renderer;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine
namespace GameLogic {
class Bookmark;
}  // namespace GameLogic
class LevelSelectDiaroma;
class LevelSelectMandalaController;
class LevelSelectWheelFace;
class MandalaController;
class SceneList;

class LevelSelectMandalaButton : public engine::Behaviour, public ITouchDriver {
  public:
    /// A face counts as centred within a fifth of a notch.
    static constexpr float kCentredParam = 0.2f;
    /// On-screen extents of the coin below this many pixels leave the diorama camera as it was: a coin
    /// seen edge-on has no shape to follow.
    static constexpr float kMinScreenExtent = 0.5f;

    engine::Ref<LevelSelectWheelFace> face;
    /// Its asset name is the level key.
    engine::Ref<SceneList> level;
    engine::Ref<engine::Transform> iconContainer;
    /// Shows the diorama camera's render texture.
    engine::Ref<engine::Renderer> iconRenderer;
    /// The button of the following level; none for the last.
    engine::Ref<LevelSelectMandalaButton> nextButton;
    bool scaleWithScroll = false;
    bool rotateWithScroll = false;
    /// Shown only while the coin is visible.
    std::vector<engine::Ref<engine::Transform>> visibleStuff;
    /// Found at initialisation.
    engine::Ref<MandalaController> mandalaController;
    engine::Ref<GameLogic::Bookmark> initSequence;
    engine::Ref<GameLogic::Bookmark> unlockSequence;
    engine::Ref<GameLogic::Bookmark> prepareForCompleteSequence;
    engine::Ref<GameLogic::Bookmark> completeSequence;
    /// Played when a tapped level starts afresh; its content (fade, input lock, the LoadLevel call)
    /// belongs to the scene.
    engine::Ref<GameLogic::Bookmark> loadLevelSequence;
    engine::Ref<GameLogic::Bookmark> showResumeMenuSequence;
    std::string completeAudioEvent = "ui_levelselect_unlock_level";

    /// Not stored: false at every load until an unlock bookmark calls NotifyShownUnlock.
    bool hasShownUnlock = false;
    engine::Ref<LevelSelectMandalaController> controller;
    engine::Ref<LevelSelectDiaroma> diaroma;
    float initialCameraSize = 0.0f;
    bool coinVisible = false;
    bool renderFaceVisible = false;

    void TouchBegan(GameTouch& touch) override {}
    void TouchStationary(GameTouch& touch) override {}
    void TouchMoved(GameTouch& touch) override {}
    void TouchEnded(GameTouch& touch) override {}
    void OnTap(GameTouch& touch) override;
    /// The developer tools' tap, with no touch.
    void OnTap();
    /// True while the face is centred.
    bool Enabled() override;
    bool CanHandleTap(GameTouch& touch) override { return true; }
    bool CanHandleDrag(GameTouch& touch) override { return false; }
    bool CanHandleMultiTouch() const { return false; }
    std::string GetDriverName() override;

    /// Once per button: takes the controller, finds the mandala and the diorama of the same level.
    void Init(LevelSelectMandalaController* owner);
    void UpdateVisibility(bool forceUpdate);
    void LoadLevel();
    void ScrollToAndUnlockNextLevel(float scrollTime);
    void NotifyShownUnlock() { hasShownUnlock = true; }
    /// Posts completeAudioEvent on the button's object, except in a replay.
    void PlayCompletionAudio();
    void HidePlenvoProfileButton();

    void Update() override;

    const engine::Vector3& cameraForward() const { return _cameraForward; }

    static void RegisterType(engine::TypeBuilder<LevelSelectMandalaButton>& builder);

  private:
    void UpdateDiaromaCamera();

    engine::Vector3 _cameraForward = engine::Vector3::forward;
};
