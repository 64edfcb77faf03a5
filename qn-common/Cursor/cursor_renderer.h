#pragma once
// CursorRenderer: draws the landscape cursor from its CursorPref: a disc and its drop shadow that ease
// toward a target size and fill each frame (on unscaled time, so the cursor moves while the game is
// paused), dimmed while input is locked. In portrait it hides its object and does nothing else.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/material.h"
#include "qn-common/Cursor/cursor_pref.h"
#include "qn-common/Cursor/cursor_ui.h"

namespace QNCommon {

class QNCursor;

class CursorRenderer : public engine::Behaviour {
  public:
    static constexpr const char* kFillProperty = "_Fill";
    static constexpr const char* kAlphaProperty = "_Alpha";
    static constexpr const char* kGradientTextureProperty = "_GradientTex";
    static constexpr float kActiveAlpha = 1.0f;
    static constexpr float kInactiveAlpha = 0.5f;

    /// Takes the look, then Init(cursor).
    void Init(QNCursor* cursor, CursorPref* pref);
    /// Shows the look in landscape; in portrait disables both images and deactivates the object.
    void Init(QNCursor* cursor);
    void SetCursorTextures();

    void Show() { UpdateVisibity(); }
    void Hide() { UpdateVisibity(); }
    /// Activates or deactivates the object to match whether the cursor is shown.
    void UpdateVisibity();

    /// One frame of easing toward the goals; the cursor calls it with each pointer position.
    void OnUpdate();
    /// A press (true) or release (false) of the pointer.
    void Click(bool state);
    void Fill(bool state, bool inputEnabled);
    void SetEnabledClick(bool state);
    void SetDisabledClick(bool state);
    /// Full alpha while input is active, half while it is locked; makes the material copy when missing.
    void SetCursorAlpha();
    void SetEnabledState();
    void SetDisabledState();

    void OnDestroy() override;

    // The authored parts, for code that builds a cursor.
    void SetParts(CursorPref* pref, CursorRawImage* cursorImage, CursorRawImage* dropShadowImage,
                  CursorRect* mouseRect);

    CursorPref* cursorPref() const { return _cursorPref.Get(); }
    /// This renderer's own copy of the disc material; null until the first landscape Init.
    engine::Material* cursorMaterial() const { return _cursorMaterial.Get(); }
    float currentFill() const { return _currentFill; }
    float currentSize() const { return _currentSize; }
    float targetFill() const { return _targetFill; }
    float targetSize() const { return _targetSize; }

    static void RegisterType(engine::TypeBuilder<CursorRenderer>& builder);

  private:
    /// Input active and cursor shown, as the cursor says; false without a cursor.
    bool InputActive() const;
    bool CursorShown() const;
    void EnsureMaterialCopy();

    engine::Ref<CursorPref> _cursorPref;
    engine::Ref<CursorRawImage> _cursorImage;
    engine::Ref<CursorRawImage> _dropShadowImage;
    engine::Ref<CursorRect> _mouseRect;

    engine::Ref<engine::Material> _cursorMaterial;
    float _currentFill = 0.0f;
    float _currentSize = 0.0f;
    float _targetFill = 0.0f;
    float _targetSize = 0.0f;
    engine::Ref<QNCursor> _cursor;
};

}  // namespace QNCommon
