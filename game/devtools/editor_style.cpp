/*
 * Builds every style by copying one of the current skin's styles and overriding just the
 * properties its row names. Each method hands such a row to Make, and a few then set padding,
 * wrapping or a font on the copy they got back. Nothing is cached, so a later read follows a
 * change of skin.
 */
#include "game/devtools/editor_style.h"

#include <optional>

#include "engine/gui/gui.h"

namespace {

using engine::GUIStyle;
using engine::TextAnchor;

enum class From { Label, TextArea, Button };

// Rows fill these fields by position: source, size, bold, alignment, text colour. Reordering the
// fields would therefore change the meaning of the rows below. An empty optional leaves the skin's
// value in place.
struct Look {
    From from = From::Label;
    int fontSize = 0;  ///< 0 keeps the skin's
    bool bold = false;
    std::optional<TextAnchor> alignment;
    std::optional<engine::Color> textColor;
};

GUIStyle Make(const Look& look) {
    const engine::GUISkin& skin = engine::GUI::skin();
    // Copied by value, so the overrides below never reach the skin itself.
    GUIStyle style = look.from == From::Label      ? skin.label
                     : look.from == From::TextArea ? skin.textArea
                                                   : skin.button;
    if (look.fontSize > 0) style.fontSize = look.fontSize;
    // False means no override, not regular weight: a skin style that is already bold stays bold.
    if (look.bold) style.fontStyle = engine::FontStyle::Bold;
    if (look.alignment) style.alignment = *look.alignment;
    // Sets the text colour of the normal state alone; any other state of the style keeps what the
    // skin gave it.
    if (look.textColor) style.normal.textColor = *look.textColor;
    return style;
}

constexpr engine::Color kWizardProgress{0.32549f, 0.68824f, 0.04314f, 1.0f};
constexpr engine::Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};
constexpr engine::Color kHighContrast{0.9f, 0.4f, 0.1f, 1.0f};
constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color kWizardGo{0.98824f, 0.32549f, 0.04314f, 1.0f};
constexpr int kHintMargin = 10;
constexpr const char* kIconFont = "fontawesome-webfont";

using C = EditorStyle::Colour;
constexpr TextAnchor kMiddleLeft = TextAnchor::MiddleLeft;
constexpr TextAnchor kMiddleCenter = TextAnchor::MiddleCenter;

}  // namespace

GUIStyle EditorStyle::WizardProgressLabelStyle() {
    return Make({From::Label, 11, true, kMiddleCenter, kWizardProgress});
}
GUIStyle EditorStyle::WizardHintLabelStyle() {
    // Size 0 and the empty colour keep the text area's own, leaving the alignment as the row's one
    // override.
    GUIStyle style = Make({From::TextArea, 0, false, kMiddleLeft, std::nullopt});
    style.padding = {kHintMargin, kHintMargin, kHintMargin, kHintMargin};
    style.wordWrap = true;
    return style;
}
GUIStyle EditorStyle::Preview() {
    return Make({From::Label, 11, true, kMiddleLeft, C::PreviewBlue});
}
GUIStyle EditorStyle::PreviewButton() {
    return Make({From::Button, 11, true, std::nullopt, C::PreviewBlue});
}
GUIStyle EditorStyle::AcceptButton() {
    return Make({From::Button, 11, true, std::nullopt, C::VariableSet});
}
GUIStyle EditorStyle::ShaderOptimiseButton() {
    return Make({From::Button, 18, true, std::nullopt, C::VariableSet});
}
GUIStyle EditorStyle::SceneViewFont() {
    return Make({From::Label, 15, true, kMiddleLeft, C::SceneViewFont});
}
GUIStyle EditorStyle::SceneViewFontReject() {
    return Make({From::Label, 15, true, kMiddleLeft, C::SceneViewFontReject});
}
GUIStyle EditorStyle::SceneViewFontHighlight() {
    return Make({From::Label, 17, true, kMiddleLeft, C::SceneViewFontHighlight});
}
GUIStyle EditorStyle::SceneViewFontBlack() {
    return Make({From::Label, 15, true, kMiddleLeft, kBlack});
}
GUIStyle EditorStyle::SceneViewHighContrast() {
    return Make({From::Label, 15, true, kMiddleLeft, kHighContrast});
}
GUIStyle EditorStyle::Set() {
    return Make({From::Label, 11, true, kMiddleLeft, C::VariableSet});
}
GUIStyle EditorStyle::NotSet() {
    return Make({From::Label, 11, true, kMiddleLeft, C::VariableUnset});
}
GUIStyle EditorStyle::MediumTitle() {
    return Make({From::Label, 16, false, kMiddleLeft, std::nullopt});
}
GUIStyle EditorStyle::SmallTitle() {
    return Make({From::Label, 14, false, kMiddleCenter, std::nullopt});
}
GUIStyle EditorStyle::LargeTitle() {
    return Make({From::Label, 28, true, kMiddleLeft, std::nullopt});
}
GUIStyle EditorStyle::MediumButton() {
    GUIStyle style = Make({From::Button, 12, false, kMiddleCenter, std::nullopt});
    style.wordWrap = true;
    return style;
}
GUIStyle EditorStyle::LargeButton() {
    GUIStyle style = Make({From::Button, 22, false, kMiddleCenter, kWhite});
    // Look has no field for the font or wrapping, so they are set on the finished copy.
    style.font = kIconFont;
    style.wordWrap = true;
    return style;
}
GUIStyle EditorStyle::LargeButtonHighlight() {
    return Make({From::Button, 22, true, kMiddleCenter, C::PreviewBlue});
}
GUIStyle EditorStyle::GetWizardGoButtonStyle(bool error) {
    // An error changes nothing but the text colour, to white; size 20, bold and the skin's
    // alignment hold either way.
    return Make({From::Button, 20, true, std::nullopt, error ? kWhite : kWizardGo});
}
GUIStyle EditorStyle::EditorButton() {
    return Make({From::Button, 13, true, std::nullopt, C::PreviewBlue});
}
