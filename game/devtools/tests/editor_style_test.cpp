// The gizmo palette's exact values, the inspector styles copied from the skin, and the transform marker.

#include "game/devtools/editor_style.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/gui/gui.h"
#include "engine/render/gizmo_recorder.h"
#include "game/devtools/transform_marker.h"
#include "testkit/test_world.h"

namespace {

using engine::Color;
using engine::GUIStyle;
using engine::TextAnchor;
using C = EditorStyle::Colour;

}  // namespace

// Expected values are divided in float just as a byte colour would be, for example 143 / 255.0f,
// so no rounded decimal comes between. PreviewBlue is the exception and is given as decimals.
TEST(EditorStyle, ColoursAreTheirByteQuotientsExactly) {
    const struct {
        const char* name;
        Color actual;
        float r, g, b, a;
    } cases[] = {
        {"PreviewBlue", C::PreviewBlue, 0.04314f, 0.52549f, 0.68824f, 1},
        {"VariableUnset", C::VariableUnset, 148 / 255.0f, 27 / 255.0f, 12 / 255.0f, 1},
        {"VariableSet", C::VariableSet, 0, 143 / 255.0f, 114 / 255.0f, 1},
        {"SceneViewFont", C::SceneViewFont, 0, 143 / 255.0f, 114 / 255.0f, 1},
        {"SceneViewFontReject", C::SceneViewFontReject, 241 / 255.0f, 48 / 255.0f, 48 / 255.0f, 1},
        {"SceneViewFontHighlight", C::SceneViewFontHighlight, 0, 143 / 255.0f, 1, 1},
        {"OrangeLink", C::OrangeLink, 206 / 255.0f, 129 / 255.0f, 71 / 255.0f, 0.8f},
        {"GreenLink", C::GreenLink, 0, 1, 197 / 255.0f, 0.8f},
        {"BlueLink", C::BlueLink, 173 / 255.0f, 244 / 255.0f, 252 / 255.0f, 0.8f},
        {"CoralLink", C::CoralLink, 135 / 255.0f, 241 / 255.0f, 1, 0.8f},
        {"DarkBlueLink", C::DarkBlueLink, 30 / 255.0f, 34 / 255.0f, 252 / 255.0f, 0.8f},
        {"BlueMeshColor", C::BlueMeshColor, 173 / 255.0f, 244 / 255.0f, 252 / 255.0f, 0.4f},
    };
    for (const auto& c : cases) EXPECT_EQ(c.actual, Color(c.r, c.g, c.b, c.a)) << c.name;
}

TEST(EditorStyle, StylesCopyTheSkinAndSetOnlyTheirOwnLook) {
    testkit::TestWorld world;
    engine::GUISkin& skin = engine::GUI::skin();
    // Padding of 7 and the LowerRight alignment are unusual marks placed on the skin before a
    // style is read. A style that shows them must have copied the skin, and one that does not must
    // have set its own value.
    skin.label.padding = {7, 7, 7, 7};
    skin.button.alignment = TextAnchor::LowerRight;
    // Some styles leave the text colour alone, so their rows expect whatever the skin holds and
    // not a fixed colour.
    const Color skinText = skin.label.normal.textColor;
    const Color skinButtonText = skin.button.normal.textColor;

    const Color black(0, 0, 0, 1), white(1, 1, 1, 1);
    // Rows with LowerRight are buttons that inherit the alignment set on the skin above, while
    // MediumButton and the LargeButton pair centre their text themselves. The rows with skinText
    // or skinButtonText likewise keep the skin's colour.
    const struct {
        const char* name;
        // A function pointer and not a stored style, because the loop has to read the same style
        // twice.
        GUIStyle (*get)();
        int fontSize;
        bool bold;
        TextAnchor alignment;
        Color textColor;
    } cases[] = {
        {"WizardProgressLabelStyle",
         &EditorStyle::WizardProgressLabelStyle,
         11,
         true,
         TextAnchor::MiddleCenter,
         {0.32549f, 0.68824f, 0.04314f, 1}},
        {"Preview", &EditorStyle::Preview, 11, true, TextAnchor::MiddleLeft, C::PreviewBlue},
        {"PreviewButton", &EditorStyle::PreviewButton, 11, true, TextAnchor::LowerRight, C::PreviewBlue},
        {"AcceptButton", &EditorStyle::AcceptButton, 11, true, TextAnchor::LowerRight, C::VariableSet},
        {"ShaderOptimiseButton", &EditorStyle::ShaderOptimiseButton, 18, true, TextAnchor::LowerRight,
         C::VariableSet},
        {"SceneViewFont", &EditorStyle::SceneViewFont, 15, true, TextAnchor::MiddleLeft, C::SceneViewFont},
        {"SceneViewFontReject", &EditorStyle::SceneViewFontReject, 15, true, TextAnchor::MiddleLeft,
         C::SceneViewFontReject},
        {"SceneViewFontHighlight", &EditorStyle::SceneViewFontHighlight, 17, true, TextAnchor::MiddleLeft,
         C::SceneViewFontHighlight},
        {"SceneViewFontBlack", &EditorStyle::SceneViewFontBlack, 15, true, TextAnchor::MiddleLeft, black},
        {"SceneViewHighContrast",
         &EditorStyle::SceneViewHighContrast,
         15,
         true,
         TextAnchor::MiddleLeft,
         {0.9f, 0.4f, 0.1f, 1}},
        {"Set", &EditorStyle::Set, 11, true, TextAnchor::MiddleLeft, C::VariableSet},
        {"NotSet", &EditorStyle::NotSet, 11, true, TextAnchor::MiddleLeft, C::VariableUnset},
        {"MediumTitle", &EditorStyle::MediumTitle, 16, false, TextAnchor::MiddleLeft, skinText},
        {"SmallTitle", &EditorStyle::SmallTitle, 14, false, TextAnchor::MiddleCenter, skinText},
        {"LargeTitle", &EditorStyle::LargeTitle, 28, true, TextAnchor::MiddleLeft, skinText},
        {"MediumButton", &EditorStyle::MediumButton, 12, false, TextAnchor::MiddleCenter, skinButtonText},
        {"LargeButton", &EditorStyle::LargeButton, 22, false, TextAnchor::MiddleCenter, white},
        {"LargeButtonHighlight", &EditorStyle::LargeButtonHighlight, 22, true, TextAnchor::MiddleCenter,
         C::PreviewBlue},
        {"EditorButton", &EditorStyle::EditorButton, 13, true, TextAnchor::LowerRight, C::PreviewBlue},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GUIStyle style = c.get();
        EXPECT_EQ(style.fontSize, c.fontSize);
        EXPECT_EQ(style.fontStyle == engine::FontStyle::Bold, c.bold);
        EXPECT_EQ(style.alignment, c.alignment);
        EXPECT_EQ(style.normal.textColor, c.textColor);
        // A new copy each read: changing one changes neither the skin nor the next.
        style.fontSize = 99;
        // The 99 was written to the first copy only, so a second read must still give the size
        // from the table. A getter that returned shared state would fail here.
        EXPECT_EQ(c.get().fontSize, c.fontSize);
    }
    // The label size is still 0 after all the styles were read, so none of them wrote its own size
    // into the skin it was copied from.
    EXPECT_EQ(skin.label.fontSize, 0);
    EXPECT_EQ(EditorStyle::Preview().padding, (engine::RectOffset{7, 7, 7, 7})) << "copied from the label";
    EXPECT_TRUE(EditorStyle::MediumButton().wordWrap);
    EXPECT_EQ(EditorStyle::LargeButton().font, "fontawesome-webfont");

    const GUIStyle hint = EditorStyle::WizardHintLabelStyle();
    EXPECT_EQ(hint.padding, (engine::RectOffset{10, 10, 10, 10}));
    EXPECT_TRUE(hint.wordWrap);
    EXPECT_EQ(hint.alignment, TextAnchor::MiddleLeft);
    // The hint style starts from the text area and not from the label; the name that came along
    // with the copy shows it.
    EXPECT_EQ(hint.name, skin.textArea.name);

    // The flag chooses the text colour: white for true, an orange tone for false.
    EXPECT_EQ(EditorStyle::GetWizardGoButtonStyle(true).normal.textColor, white);
    EXPECT_EQ(EditorStyle::GetWizardGoButtonStyle(false).normal.textColor,
              Color(0.98824f, 0.32549f, 0.04314f, 1));
    EXPECT_EQ(EditorStyle::GetWizardGoButtonStyle(false).fontSize, 20);
}

TEST(TransformMarker, DrawsItsShapeAtTheLocalOriginUnderTheObjectsMatrixInItsColour) {
    testkit::TestWorld world;
    auto* marker = world.Spawn<TransformMarker>("Marker");
    // Position, object scale and marker scale are all different from their defaults, so leaving
    // one out changes the recorded shape. The object's scale of 2 and the marker's own scale of 3
    // are separate factors.
    marker->transform()->SetPosition({1, 2, 3});
    marker->transform()->SetLocalScale({2, 2, 2});
    marker->scale = 3.0f;
    marker->color = TransformMarker::ColorTypes::Yellow;
    using G = TransformMarker::GizmoTypes;
    for (G type : {G::Sphere, G::Cube, G::WireSphere, G::WireCube}) {
        SCOPED_TRACE(static_cast<int>(type));
        // Shapes pile up in the recorder, so it is emptied for each type; otherwise the size
        // checks of 1 would fail from the second shape of a kind on.
        engine::GizmoRecorder::Clear();
        marker->gizmoType = type;
        marker->OnDrawGizmos();
        // Drawing sets the gizmo matrix and does not put the old one back, so whatever is drawn
        // next inherits it.
        EXPECT_EQ(engine::GizmoRecorder::matrix(), marker->transform()->localToWorldMatrix()) << "left set";
        const bool sphere = type == G::Sphere || type == G::WireSphere;
        const bool wire = type == G::WireSphere || type == G::WireCube;
        if (sphere) {
            // An ASSERT, because the next line reads element 0 and must not run on an empty list.
            ASSERT_EQ(engine::GizmoRecorder::spheres().size(), 1u);
            const engine::GizmoSphere& s = engine::GizmoRecorder::spheres()[0];
            // The marker draws at its local origin, and the recorder reports that point in world
            // space as (1, 2, 3).
            EXPECT_EQ(s.centre, engine::Vector3(1, 2, 3));
            // Half of the marker's scale of 3, so the sphere is as wide as the box drawn for the
            // same marker.
            EXPECT_EQ(s.radius, 1.5f);
            EXPECT_EQ(s.wire, wire);
            EXPECT_EQ(s.colour, Color(1, 0.92156863f, 0.015686275f, 1));
        } else {
            ASSERT_EQ(engine::GizmoRecorder::boxes().size(), 1u);
            const engine::GizmoBox& b = engine::GizmoRecorder::boxes()[0];
            // Unlike a sphere, a box is recorded in local space with its matrix beside it. The
            // centre therefore stays at zero, the size is the marker's scale of 3, and the
            // object's position and scale appear only in the matrix.
            EXPECT_EQ(b.centre, engine::Vector3::zero);
            EXPECT_EQ(b.size, engine::Vector3(3, 3, 3));
            EXPECT_EQ(b.matrix, marker->transform()->localToWorldMatrix());
            EXPECT_EQ(b.wire, wire);
        }
    }
    // The count catches a colour that is added or removed without this test being updated.
    EXPECT_EQ(marker->ColorDict.size(), 9u);
    EXPECT_EQ(marker->ColorDict.at(TransformMarker::ColorTypes::Gray), Color(0.5f, 0.5f, 0.5f, 1));
}
