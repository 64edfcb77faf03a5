/*
 * Builds a small cursor scene in code and fixes the orientation the cursor code sees.
 * ForceOrientation registers one of two configuration classes, and CursorRig then assembles
 * canvas, cursor, images and optional renderer and activates them together. The test world owns
 * the game objects, while the rig destroys the look and the material it created. Make the world
 * first, then force the orientation, then build the rig, so that the rig is gone before its world.
 */
#pragma once
// A landscape (or portrait) cursor for tests: a canvas at scale 1 the size of the screen, the cursor
// rectangle with its disc and shadow images below it, and the look "Default" (rest 50, pressed 20).

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/render/material.h"
#include "qn-common/Cursor/cursor_pref.h"
#include "qn-common/Cursor/cursor_renderer.h"
#include "qn-common/Cursor/cursor_ui.h"
#include "qn-common/Cursor/qn_cursor.h"
#include "qn-common/register_qn_common_types.h"
#include "tavik-common/orientation-override/orientation_override_reflection.h"
#include "tavik-common/orientation-override/register_orientation_override_types.h"
#include "testkit/test_world.h"

namespace cursortest {

// Orientation is chosen by which class is registered, so the answer is fixed per class and needs
// no shared variable.
class LandscapeConf : public TavikCommon::IOrientationOverrideProjectPlatformConfiguration {
  public:
    bool IsLandscape() override { return true; }
};
class PortraitConf : public TavikCommon::IOrientationOverrideProjectPlatformConfiguration {
  public:
    bool IsLandscape() override { return false; }
};

/// Forces the orientation; call after the world is made.
inline void ForceOrientation(bool landscape) {
    TavikCommon::RegisterOrientationOverrideTypes();
    if (landscape)
        TavikCommon::RegisterProjectPlatformConfiguration<LandscapeConf>("Tests.LandscapeConf", "tests");
    else
        TavikCommon::RegisterProjectPlatformConfiguration<PortraitConf>("Tests.PortraitConf", "tests");
}

/// The cursor's parts, made under an inactive canvas and set up together when it is activated.
struct CursorRig {
    QNCommon::QNCursor* cursor = nullptr;
    QNCommon::CursorRenderer* renderer = nullptr;
    QNCommon::CursorRect* mouseRect = nullptr;
    QNCommon::CursorRawImage* disc = nullptr;
    QNCommon::CursorRawImage* shadow = nullptr;
    QNCommon::CursorPref* pref = nullptr;
    engine::Material* discMaterial = nullptr;

    // With withRenderer false the renderer stays null and the cursor is given that null, which
    // lets a test cover a cursor without one. The calls to fill() and alpha() are then not
    // allowed, as both read through the renderer.
    CursorRig(testkit::TestWorld& world, bool withRenderer = true) {
        QNCommon::RegisterQNCommonTypes();
        pref = engine::Object::Create<QNCommon::CursorPref>();
        pref->name = "Default";
        discMaterial = engine::Material::Create(nullptr);
        engine::GameObject* canvasObject = world.Create("Cursor Canvas");
        // Components added under an inactive canvas do not start yet. That leaves time to hand
        // over their parts with SetParts; activating first would start them with nothing assigned.
        canvasObject->SetActive(false);
        auto* canvas = canvasObject->AddComponent<QNCommon::CursorCanvas>();
        // The canvas takes the screen size at this moment, so a test that wants another size has
        // to set it before making the rig.
        canvasObject->AddComponent<QNCommon::CursorRect>()->sizeDelta = engine::Vector2(
            static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()));
        engine::GameObject* cursorObject = world.Create("Cursor", canvasObject);
        mouseRect = cursorObject->AddComponent<QNCommon::CursorRect>();
        disc = cursorObject->AddComponent<QNCommon::CursorRawImage>();
        disc->material = discMaterial;
        // The shadow sits on a child of the cursor object, so it follows the cursor and can have
        // its own image component beside the disc's.
        shadow = world.Create("Shadow", cursorObject)->AddComponent<QNCommon::CursorRawImage>();
        if (withRenderer) {
            renderer = cursorObject->AddComponent<QNCommon::CursorRenderer>();
            renderer->SetParts(pref, disc, shadow, mouseRect);
        }
        cursor = canvasObject->AddComponent<QNCommon::QNCursor>();
        cursor->SetParts(canvas, mouseRect, renderer);
        // This one call brings the whole hierarchy to life, so it must stay the last step.
        canvasObject->SetActive(true);
    }
    // A test may already have destroyed either asset, so each is checked before it is destroyed.
    ~CursorRig() {
        if (engine::IsAlive(pref)) engine::Object::DestroyImmediate(pref);
        if (engine::IsAlive(discMaterial)) engine::Object::DestroyImmediate(discMaterial);
    }

    // Reads the width alone, which stands for the cursor's size as long as the rectangle is
    // square.
    float size() const { return mouseRect->sizeDelta.x; }
    // Reads from the renderer's own cursorMaterial() and not from discMaterial, so the value is
    // the one the renderer works with.
    float fill() const {
        return renderer->cursorMaterial()->GetFloat(QNCommon::CursorRenderer::kFillProperty);
    }
    float alpha() const {
        return renderer->cursorMaterial()->GetFloat(QNCommon::CursorRenderer::kAlphaProperty);
    }
};

}  // namespace cursortest
