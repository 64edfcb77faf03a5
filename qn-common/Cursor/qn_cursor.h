#pragma once
// QNCursor: the landscape cursor's scene service. It hides the system pointer and draws its own cursor
// that follows the pointer, shows presses and dims while game or UI input is locked; it also feeds the
// shaders a glow centred on the pointer.
//
// It registers as the service only in landscape. In portrait its set-up still hands its renderer the
// cursor, which hides itself, and turns the glow keyword off; nothing else of it runs there.

#include "engine/core/object.h"
#include "engine/math/vector2.h"
#include "engine/reflect/type_builder.h"
#include "qn-common/Cursor/cursor_pref.h"
#include "qn-common/Cursor/cursor_renderer.h"
#include "qn-common/Cursor/cursor_ui.h"
#include "qn-common/Cursor/i_cursor_listener.h"
#include "tavik-common/core/General/service.h"

namespace QNCommon {

class QNCursor : public Service<QNCursor>, public ICursorListener {
  public:
    static constexpr const char* kGlowKeyword = "GLOBAL_MOUSE_CENTERED_GLOW_ON";
    static constexpr const char* kMousePositionProperty = "_mousePosition";

    void Awake() override;

    void EnableGameCursor() override { _gameTouchEnabled = true; }
    void DisableGameCursor() override { _gameTouchEnabled = false; }
    void EnableUICursor() override { _uiTouchEnabled = true; }
    void DisableUICursor() override { _uiTouchEnabled = false; }
    void ShowClickedCursor() override;
    void ShowDefaultCursor() override;
    /// Places the cursor at the pointer (clamped to the canvas), eases it, and moves the shaders' glow.
    void OnUpdate(engine::Vector2 screenPosition) override;
    void SetIsOverUI(bool state) override { _isOverUI = state; }
    void ShowCursor() override;
    void HideCursor() override;

    /// Gives the renderer a new look.
    void ReInitialise(CursorPref* pref);

    bool GameTouchEnabled() const { return _gameTouchEnabled; }
    bool UITouchEnabled() const { return _uiTouchEnabled; }
    bool IsOverUI() const { return _isOverUI; }
    bool CursorEnabled() const { return _cursorEnabled; }
    /// UI input on, and game input on or the pointer over UI.
    bool IsInputActive() const { return _uiTouchEnabled && (_gameTouchEnabled || _isOverUI); }

    // The authored parts, for code that builds a cursor.
    void SetParts(CursorCanvas* canvas, CursorRect* mouseRect, CursorRenderer* cursorRenderer);
    CursorRenderer* cursorRenderer() const { return _cursorRenderer.Get(); }
    /// Whether some cursor's set-up has set the glow keyword in this process (cleared by an engine reset).
    static bool hasInitialisedShaderKeywords() { return s_hasInitialisedShaderKeywords; }

    static void RegisterType(engine::TypeBuilder<QNCursor>& builder);

  private:
    engine::Ref<CursorCanvas> _canvas;
    engine::Ref<CursorRect> _mouseRect;
    engine::Ref<CursorRenderer> _cursorRenderer;
    /// Hover glow radius, as a proportion of the screen height.
    float _glowCentreRadius = 0.025f;
    /// Glow fall-off radius, as a proportion of the screen height.
    float _glowFalloffRadius = 0.1f;

    bool _gameTouchEnabled = false;
    bool _uiTouchEnabled = false;
    bool _isOverUI = false;
    bool _cursorEnabled = true;
    engine::Ref<CursorRect> _canvasRect;

    static bool s_hasInitialisedShaderKeywords;
};

}  // namespace QNCommon
