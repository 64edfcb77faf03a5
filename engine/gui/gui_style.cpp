/*
 * Builds the default skin by setting three styles on top of the GUIStyle defaults; each call
 * returns a new value, so changing one skin leaves the others alone.
 */
#include "engine/gui/gui_style.h"

namespace engine {

namespace {

constexpr Color kSkinText{0.9f, 0.9f, 0.9f, 1.0f};

}  // namespace

GUISkin GUISkin::Default() {
    GUISkin skin;
    skin.label.name = "label";
    skin.label.normal.textColor = kSkinText;
    // The order is left, right, top, bottom: here the top gets 1 and the other sides 2.
    skin.label.padding = {2, 2, 1, 2};
    skin.label.margin = {4, 4, 2, 2};
    skin.label.wordWrap = true;

    skin.textArea.name = "textarea";
    skin.textArea.normal.textColor = kSkinText;
    skin.textArea.padding = {3, 3, 3, 3};
    skin.textArea.margin = {4, 4, 2, 2};
    skin.textArea.wordWrap = true;

    skin.button.name = "button";
    skin.button.normal.textColor = kSkinText;
    skin.button.alignment = TextAnchor::MiddleCenter;
    skin.button.padding = {6, 6, 3, 3};
    skin.button.margin = {4, 4, 2, 2};
    return skin;
}

}  // namespace engine
