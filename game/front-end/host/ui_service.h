#pragma once
// UIService: the UI host of a scene with screen UI, one component on the scene's UI canvas. It owns the
// full-screen fade overlay, the UI input blocker, the canvas groups of the title and end cards and of
// the storyteller pages, the level-complete buttons and a notice of screen-size changes. It is a plain
// component with a static instance of its own (the last one set up), not a scene service.
//
// Every running fade shares one elapsed time (_timeInFade): a second fade resets it and both add to
// it, so overlapping fades end early. The input lock does not count: one EnableInput undoes any number
// of DisableInput calls. Neither touches the world's InputService.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "game/foundation/services/interface_ref.h"
#include "qn-common/Cursor/i_cursor_listener.h"

namespace engine {
class Button;
class Canvas;
class CanvasGroup;
class CanvasRenderer;
class GameObject;
class Image;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace GameLogic {
class Bookmark;
}  // namespace GameLogic

class GameText;

class UIService : public engine::Behaviour {
  public:
    static constexpr const char* kBetaBuildFormat = "Private Beta Version {0}";
    /// Below this squared distance between two screen sizes the size has not changed.
    static constexpr float kScreenSizeEpsilon = 1e-10f;

    /// A full-screen canvas above the UI; its object is active while UI input is blocked.
    engine::Ref<engine::Canvas> inputBlockerCanvas;
    /// The full-screen fade overlay.
    engine::Ref<engine::Image> fadeImage;
    engine::Ref<engine::Text> betaBuildText;
    engine::Ref<engine::CanvasGroup> titleGroup;
    engine::Ref<engine::CanvasGroup> titleButtonGroup;
    engine::Ref<engine::CanvasGroup> endGroup;
    engine::Ref<engine::CanvasGroup> endButtonGroup;
    engine::Ref<engine::CanvasGroup> storytellerButtonGroup;
    engine::Ref<engine::CanvasRenderer> storytellerTextCanvas;
    engine::Ref<GameText> storytellerText;
    bool showVersionText = false;
    engine::Ref<GameLogic::Bookmark> hideLevelCompleteAndCapture;
    engine::Ref<GameLogic::Bookmark> hideLevelCompleteAndShowMandala;
    engine::Ref<engine::Button> levelCompleteMandalaButton;
    /// Kept for the scene; no code reads it.
    engine::Ref<engine::GameObject> levelCompleteCameraGroup;

    /// The last UI host set up and not destroyed, or null. Callers that may run in a scene without one
    /// check the answer.
    static UIService* Instance() { return _instance.Get(); }

    bool UITouchEnabled() const { return _uITouchEnabled; }
    void DisableInput();
    void EnableInput();
    /// Colours the overlay and activates this host's object and the overlay's.
    void SetOverlayColor(engine::Color overlayColour);
    /// Shows startColor at once, then blends in 8-bit steps to endColor over fadeTime seconds of scaled
    /// time; the overlay stays active with the end colour. A time of 0 or less ends at once.
    engine::Routine RunFade(engine::Color startColor, engine::Color endColor, float fadeTime);

    void HideLevelCompleteAndGoCaptureUI();
    void HideLevelCompleteAndShowMandala();
    void ShowCameraCaptureUIFromLevelComplete();
    void ShowMandalaUIFromLevelComplete();
    void HideManadalaButton();

    /// Keeps a listener already set.
    void AddListener(QNCommon::ICursorListener* cursor);
    void RemoveListener() { _cursorListener = {}; }
    QNCommon::ICursorListener* cursorListener() const { return _cursorListener.Get(); }

    /// Told one frame after the screen size changes; subscribers read the new size themselves.
    int AddScreenSizeChangedListener(std::function<void()> callback);
    void RemoveScreenSizeChangedListener(int id);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void RegisterType(engine::TypeBuilder<UIService>& builder);

  private:
    struct ScreenSizeListener {
        int id = 0;
        std::function<void()> callback;
    };

    engine::Routine NotifyScreenSizeChangedNextFrame();
    static engine::Vector2 ScreenSize();

    float _timeInFade = 0.0f;
    InterfaceRef<QNCommon::ICursorListener> _cursorListener;
    bool _uITouchEnabled = false;
    std::vector<ScreenSizeListener> _onScreenSizeChanged;
    int _nextListenerId = 1;
    engine::Vector2 _lastScreenSize;

    static inline engine::Ref<UIService> _instance;
};
