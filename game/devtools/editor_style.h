#pragma once
// EditorStyle: the colours every editor drawing of the game shares, so links, limits and meshes read
// the same in every gizmo.

#include "engine/math/color.h"

struct EditorStyle {
    struct Colour {
        static constexpr engine::Color OrangeLink{0.808f, 0.506f, 0.278f, 0.8f};
        static constexpr engine::Color BlueLink{0.278f, 0.557f, 0.808f, 0.8f};
        static constexpr engine::Color DarkBlueLink{0.157f, 0.318f, 0.561f, 0.8f};
        /// Translucent, so a mesh preview never hides the object it stands for.
        static constexpr engine::Color BlueMeshColor{0.278f, 0.557f, 0.808f, 0.25f};
    };
};
