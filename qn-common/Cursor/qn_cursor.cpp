/*
 * Turns pointer position and button events into a drawn cursor and two shader globals, a glow
 * keyword and a vector that places the glow. Awake has to run before OnUpdate can move anything,
 * because it looks up the canvas rectangle that OnUpdate clamps against and hands this object to
 * the renderer. The drawing itself is left to the renderer, and each call to it is skipped when
 * there is none. The input-lock flags are only kept here and read back through the getters.
 */
#include "qn-common/Cursor/qn_cursor.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/math/vector4.h"
#include "engine/render/shader.h"
#include "tavik-common/core/Console/d.h"
#include "tavik-common/orientation-override/orientation_override_manager.h"

namespace QNCommon {

bool QNCursor::s_hasInitialisedShaderKeywords = false;

void QNCursor::Awake() {
    const bool landscape = TavikCommon::OrientationOverrideManager::IsLandscape();
    if (landscape) Service::Awake();
    // Only a fallback: a renderer from scene data or SetParts is kept.
    if (!_cursorRenderer) _cursorRenderer = GetComponent<CursorRenderer>();
    if (landscape) {
        // These flags start false in the header, so they are raised here, before the renderer's
        // Init receives this object.
        _gameTouchEnabled = true;
        _uiTouchEnabled = true;
        _cursorEnabled = true;
        engine::Input::SetCursorVisible(false);
        engine::Input::SetCursorLockState(engine::CursorLockMode::Confined);
        CursorCanvas* canvas = _canvas.Get();
        // Stays null without a canvas; OnUpdate then skips placement but still updates the
        // renderer and the glow.
        _canvasRect = canvas != nullptr ? canvas->GetComponent<CursorRect>() : nullptr;
        if (!_canvasRect)
            D::Error("Cursor", "QNCursor has no canvas rectangle: the cursor stays where it is", this);
    }
    // The keyword is global to all shaders, so the first cursor to wake decides it and later ones
    // leave it alone.
    if (!s_hasInitialisedShaderKeywords) {
        // The engine's reset clears the shader globals, so the next world's first cursor sets them again.
        static const bool hooked = [] {
            // A function-local static is initialised once per process, so further resets and
            // cursors do not add the hook again.
            engine::Engine::AddResetHook([] { s_hasInitialisedShaderKeywords = false; });
            return true;
        }();
        (void)hooked;
        s_hasInitialisedShaderKeywords = true;
        if (landscape)
            engine::Shader::EnableKeyword(kGlowKeyword);
        else
            engine::Shader::DisableKeyword(kGlowKeyword);
    }
    if (CursorRenderer* renderer = _cursorRenderer.Get())
        renderer->Init(this);
    else
        D::Error("Cursor", "QNCursor has no CursorRenderer: no cursor is drawn", this);
}

void QNCursor::ShowClickedCursor() {
    if (CursorRenderer* renderer = _cursorRenderer.Get()) renderer->Click(true);
}

void QNCursor::ShowDefaultCursor() {
    if (CursorRenderer* renderer = _cursorRenderer.Get()) renderer->Click(false);
}

void QNCursor::OnUpdate(engine::Vector2 screenPosition) {
    CursorRect* mouseRect = _mouseRect.Get();
    CursorRect* canvasRect = _canvasRect.Get();
    CursorCanvas* canvas = _canvas.Get();
    if (mouseRect != nullptr && canvasRect != nullptr && canvas != nullptr) {
        // The x scale serves both axes. With scale 2 and a 960 by 540 canvas, a pointer at (2000,
        // 500) becomes (1000, 250) and is clamped to (960, 250). A zero scale would divide by
        // zero, so the last position is kept.
        const float scale = canvas->transform()->localScale().x;
        if (scale != 0.0f) {
            const engine::Vector2 size = canvasRect->sizeDelta;
            mouseRect->anchoredPosition =
                engine::Vector2(engine::Mathf::Clamp(screenPosition.x / scale, 0.0f, size.x),
                                engine::Mathf::Clamp(screenPosition.y / scale, 0.0f, size.y));
        }
    }
    // Runs after the placement above, so the renderer works with this frame's position.
    if (CursorRenderer* renderer = _cursorRenderer.Get()) renderer->OnUpdate();
    const float screenHeight = static_cast<float>(engine::Screen::height());
    const float falloff = _glowFalloffRadius * screenHeight;
    // The glow uses the raw pointer position in pixels, not the clamped canvas one. At height 1080
    // the default radii give 27 for z and 1/108 for w; sending the reciprocal spares the shader a
    // division, and a zero fall-off radius sends 0.
    engine::Shader::SetGlobalVector(
        kMousePositionProperty,
        engine::Vector4(screenPosition.x, screenPosition.y, _glowCentreRadius * screenHeight,
                        falloff > 0.0f ? 1.0f / falloff : 0.0f));
}

void QNCursor::ShowCursor() {
    _cursorEnabled = true;
    if (CursorRenderer* renderer = _cursorRenderer.Get()) renderer->Show();
}

void QNCursor::HideCursor() {
    _cursorEnabled = false;
    if (CursorRenderer* renderer = _cursorRenderer.Get()) renderer->Hide();
}

void QNCursor::ReInitialise(CursorPref* pref) {
    if (CursorRenderer* renderer = _cursorRenderer.Get()) renderer->Init(this, pref);
}

// Call this before Awake, which derives the canvas rectangle from the canvas once and does not
// look again.
void QNCursor::SetParts(CursorCanvas* canvas, CursorRect* mouseRect, CursorRenderer* cursorRenderer) {
    _canvas = canvas;
    _mouseRect = mouseRect;
    _cursorRenderer = cursorRenderer;
}

void QNCursor::RegisterType(engine::TypeBuilder<QNCursor>& builder) {
    builder.Field("_canvas", &QNCursor::_canvas)
        .Field("_mouseRect", &QNCursor::_mouseRect)
        .Field("_cursorRenderer", &QNCursor::_cursorRenderer)
        .Field("_glowCentreRadius", &QNCursor::_glowCentreRadius)
        .Field("_glowFalloffRadius", &QNCursor::_glowFalloffRadius)
        .Method("EnableGameCursor", &QNCursor::EnableGameCursor)
        .Method("DisableGameCursor", &QNCursor::DisableGameCursor)
        .Method("EnableUICursor", &QNCursor::EnableUICursor)
        .Method("DisableUICursor", &QNCursor::DisableUICursor)
        .Method("ShowClickedCursor", &QNCursor::ShowClickedCursor)
        .Method("ShowDefaultCursor", &QNCursor::ShowDefaultCursor)
        .Method("ShowCursor", &QNCursor::ShowCursor)
        .Method("HideCursor", &QNCursor::HideCursor)
        .Method("ReInitialise", &QNCursor::ReInitialise, {"pref"});
}

}  // namespace QNCommon
