/*
 * Eases the cursor's size and fill toward targets and writes them to a private material copy and
 * the cursor's rectangle. Init picks the look and resting targets, Click and Fill only move the
 * targets, and OnUpdate does the visible change step by step. Whether the cursor is shown and
 * whether input is active are asked of the QNCursor each time, not stored here. A missing
 * CursorPref makes these steps return early, leaving the last look in place.
 */
#include "qn-common/Cursor/cursor_renderer.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "qn-common/Cursor/qn_cursor.h"
#include "tavik-common/core/Console/d.h"
#include "tavik-common/orientation-override/orientation_override_manager.h"

namespace QNCommon {

void CursorRenderer::SetParts(CursorPref* pref, CursorRawImage* cursorImage, CursorRawImage* dropShadowImage,
                              CursorRect* mouseRect) {
    _cursorPref = pref;
    _cursorImage = cursorImage;
    _dropShadowImage = dropShadowImage;
    _mouseRect = mouseRect;
}

// The look must be stored first, because the other Init reads it at once.
void CursorRenderer::Init(QNCursor* cursor, CursorPref* pref) {
    _cursorPref = pref;
    Init(cursor);
}

void CursorRenderer::Init(QNCursor* cursor) {
    _cursor = cursor;
    // Portrait returns before any material is copied or target set.
    if (TavikCommon::OrientationOverrideManager::IsPortrait()) {
        if (CursorRawImage* image = _cursorImage.Get()) image->SetEnabled(false);
        if (CursorRawImage* shadow = _dropShadowImage.Get()) shadow->SetEnabled(false);
        gameObject()->SetActive(false);
        return;
    }
    CursorPref* pref = _cursorPref.Get();
    if (pref == nullptr) {
        D::Error("Cursor", "CursorRenderer has no CursorPref: the cursor keeps its last look", this);
        return;
    }
    if (CursorRawImage* image = _cursorImage.Get()) {
        image->SetEnabled(true);
        image->color = pref->cursorColourEnabled;
    }
    if (CursorRawImage* shadow = _dropShadowImage.Get()) {
        shadow->color = pref->dropShadowColourEnabled;
        shadow->SetEnabled(true);
    }
    // Only the targets are set; the current fill and size keep their values, so a repeated Init
    // eases into the new look instead of jumping.
    _targetFill = pref->minFill;
    // The copy must exist before the textures are set, since SetCursorTextures skips the gradient
    // when there is no material.
    EnsureMaterialCopy();
    SetCursorTextures();
    _targetSize = pref->maxSize;
}

void CursorRenderer::EnsureMaterialCopy() {
    // One copy serves every later Init. The image itself uses the copy after the first OnUpdate,
    // so copying again would start from this renderer's own material.
    if (_cursorMaterial) return;
    CursorRawImage* image = _cursorImage.Get();
    const engine::Material* source = image != nullptr ? image->material.Get() : nullptr;
    // An image without a material draws with the UI default, which sets none of the cursor's properties.
    _cursorMaterial =
        source != nullptr ? engine::Material::Create(*source) : engine::Material::Create(nullptr);
}

void CursorRenderer::SetCursorTextures() {
    CursorPref* pref = _cursorPref.Get();
    if (pref == nullptr) return;
    if (engine::Material* material = _cursorMaterial.Get())
        material->SetTexture(kGradientTextureProperty, pref->sdfImage.Get());
    if (CursorRawImage* image = _cursorImage.Get()) image->texture = pref->cursorImage;
    if (CursorRawImage* shadow = _dropShadowImage.Get()) shadow->texture = pref->dropShadowImage;
}

void CursorRenderer::UpdateVisibity() {
    const bool shown = CursorShown();
    // Touches the object only when the state differs, so repeated calls cause no needless
    // activation.
    if (gameObject()->activeSelf() != shown) gameObject()->SetActive(shown);
}

// While the cursor is hidden the goals are zero, but the stored targets stay, so it grows back to
// the same look when shown again.
void CursorRenderer::OnUpdate() {
    CursorPref* pref = _cursorPref.Get();
    if (pref == nullptr) return;
    const bool shown = CursorShown();
    const float goalFill = shown ? _targetFill : 0.0f;
    const float goalSize = shown ? _targetSize : 0.0f;
    const float dt = engine::Time::unscaledDeltaTime();

    // Moves a share of the remaining distance. With a speed of 15 and a frame of 0.02 s the share
    // is 0.3, so a size going from 0 to 50 reaches 15 and then 25.5. A frame of 0.1 s would give
    // 1.5; the clamp to 1 lands on the goal instead of overshooting.
    _currentFill += (goalFill - _currentFill) * engine::Mathf::Clamp(dt * pref->fillSpeed, 0.0f, 1.0f);
    _currentSize += (goalSize - _currentSize) * engine::Mathf::Clamp(dt * pref->scaleSpeed, 0.0f, 1.0f);
    EnsureMaterialCopy();
    _cursorMaterial->SetFloat(kFillProperty, _currentFill);
    if (CursorRect* rect = _mouseRect.Get()) rect->sizeDelta = engine::Vector2(_currentSize, _currentSize);
    // Init leaves the image's material alone; this is where the image starts to draw with the copy
    // and so shows the fill and alpha.
    if (CursorRawImage* image = _cursorImage.Get()) image->material = _cursorMaterial;
    SetCursorAlpha();
}

// With the default look, a press while input is active takes the size target from 50 to 20 and the
// fill target from 0.1 to 1. While input is locked the same press leaves them at 50 and 0.1.
void CursorRenderer::Click(bool state) {
    CursorPref* pref = _cursorPref.Get();
    if (pref == nullptr) return;
    if (InputActive()) {
        SetEnabledClick(state);
        _targetFill = state ? pref->maxFill : pref->minFill;
    } else {
        SetDisabledClick(state);
        _targetFill = pref->minFill;
    }
}

// Moves the fill target alone, not the size, and relies on the caller's inputEnabled rather than
// asking the cursor.
void CursorRenderer::Fill(bool state, bool inputEnabled) {
    CursorPref* pref = _cursorPref.Get();
    if (pref == nullptr) return;
    _targetFill = state && inputEnabled ? pref->maxFill : pref->minFill;
}

void CursorRenderer::SetEnabledClick(bool state) {
    if (CursorPref* pref = _cursorPref.Get()) _targetSize = state ? pref->clickedSize : pref->maxSize;
}

void CursorRenderer::SetDisabledClick(bool state) {
    if (CursorPref* pref = _cursorPref.Get())
        _targetSize = state ? pref->clickedSizeInputDisabled : pref->maxSize;
}

// Runs at the end of each OnUpdate, so locking or unlocking input shows on the next update. The
// alpha switches at once, without easing.
void CursorRenderer::SetCursorAlpha() {
    if (InputActive())
        SetEnabledState();
    else
        SetDisabledState();
}

void CursorRenderer::SetEnabledState() {
    EnsureMaterialCopy();
    _cursorMaterial->SetFloat(kAlphaProperty, kActiveAlpha);
}

void CursorRenderer::SetDisabledState() {
    EnsureMaterialCopy();
    _cursorMaterial->SetFloat(kAlphaProperty, kInactiveAlpha);
}

void CursorRenderer::OnDestroy() {
    // The copy is this renderer's alone.
    if (engine::Material* material = _cursorMaterial.Get()) engine::Object::Destroy(material);
    _cursorMaterial = {};
}

// A missing cursor counts as locked input, and in CursorShown as hidden, so the look dims and
// shrinks to nothing.
bool CursorRenderer::InputActive() const {
    QNCursor* cursor = _cursor.Get();
    return cursor != nullptr && cursor->IsInputActive();
}

bool CursorRenderer::CursorShown() const {
    QNCursor* cursor = _cursor.Get();
    return cursor != nullptr && cursor->CursorEnabled();
}

// Registers the four authored references only; the material copy, the eased values and the cursor
// are run-time state.
void CursorRenderer::RegisterType(engine::TypeBuilder<CursorRenderer>& builder) {
    builder.Field("_cursorPref", &CursorRenderer::_cursorPref)
        .Field("_cursorImage", &CursorRenderer::_cursorImage)
        .Field("_dropShadowImage", &CursorRenderer::_dropShadowImage)
        .Field("_mouseRect", &CursorRenderer::_mouseRect);
}

}  // namespace QNCommon
