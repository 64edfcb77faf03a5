#pragma once
// EditorStyle: the palette every editor drawing of the game shares, so links, limits and meshes read the
// same in every gizmo, and the text and button styles of the editor's inspectors.

#include "engine/gui/gui_style.h"
#include "engine/math/color.h"

struct EditorStyle {
    /// Channels written n/255 are exactly that quotient.
    struct Colour {
        static constexpr float kByte = 255.0f;
        static constexpr engine::Color PreviewBlue{0.04314f, 0.52549f, 0.68824f, 1.0f};
        static constexpr engine::Color VariableUnset{148 / kByte, 27 / kByte, 12 / kByte, 1.0f};
        static constexpr engine::Color VariableSet{0.0f, 143 / kByte, 114 / kByte, 1.0f};
        static constexpr engine::Color SceneViewFont{0.0f, 143 / kByte, 114 / kByte, 1.0f};
        static constexpr engine::Color SceneViewFontReject{241 / kByte, 48 / kByte, 48 / kByte, 1.0f};
        static constexpr engine::Color SceneViewFontHighlight{0.0f, 143 / kByte, 255 / kByte, 1.0f};
        static constexpr engine::Color OrangeLink{206 / kByte, 129 / kByte, 71 / kByte, 0.8f};
        static constexpr engine::Color GreenLink{0.0f, 255 / kByte, 197 / kByte, 0.8f};
        static constexpr engine::Color BlueLink{173 / kByte, 244 / kByte, 252 / kByte, 0.8f};
        static constexpr engine::Color CoralLink{135 / kByte, 241 / kByte, 255 / kByte, 0.8f};
        static constexpr engine::Color DarkBlueLink{30 / kByte, 34 / kByte, 252 / kByte, 0.8f};
        /// Translucent, so a mesh preview never hides the object it stands for.
        static constexpr engine::Color BlueMeshColor{173 / kByte, 244 / kByte, 252 / kByte, 0.4f};
    };

    // The inspectors' styles: each read makes a new copy of the current skin's label, text-area or button
    // style with its own size, weight, alignment and colour.
    static engine::GUIStyle WizardProgressLabelStyle();
    static engine::GUIStyle WizardHintLabelStyle();
    static engine::GUIStyle Preview();
    static engine::GUIStyle PreviewButton();
    static engine::GUIStyle AcceptButton();
    static engine::GUIStyle ShaderOptimiseButton();
    static engine::GUIStyle SceneViewFont();
    static engine::GUIStyle SceneViewFontReject();
    static engine::GUIStyle SceneViewFontHighlight();
    static engine::GUIStyle SceneViewFontBlack();
    static engine::GUIStyle SceneViewHighContrast();
    static engine::GUIStyle Set();
    static engine::GUIStyle NotSet();
    static engine::GUIStyle MediumTitle();
    static engine::GUIStyle SmallTitle();
    static engine::GUIStyle LargeTitle();
    static engine::GUIStyle MediumButton();
    /// In the icon font "fontawesome-webfont".
    static engine::GUIStyle LargeButton();
    static engine::GUIStyle LargeButtonHighlight();
    static engine::GUIStyle GetWizardGoButtonStyle(bool error);
    static engine::GUIStyle EditorButton();
};
