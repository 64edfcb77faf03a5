/*
 * Translates between layer names and numbers through one fixed table, searched from the front in
 * both directions. A mask is built by looking up each name and setting the bit of its number.
 */
#include "engine/physics/layer_mask.h"

#include <array>

#include "engine/core/log.h"
#include "engine/physics/layers.h"

namespace engine {
namespace {

struct NamedLayer {
    int layer;
    std::string_view name;
};

// Names match exactly, case and spaces included: "Ignore Raycast" is found, "IgnoreRaycast" is
// not.
constexpr std::array kNamedLayers{
    NamedLayer{Layers::Default, "Default"},
    NamedLayer{Layers::TransparentFX, "TransparentFX"},
    NamedLayer{Layers::IgnoreRaycast, "Ignore Raycast"},
    NamedLayer{Layers::Water, "Water"},
    NamedLayer{Layers::UI, "UI"},
    NamedLayer{Layers::Mirror, "Mirror"},
    NamedLayer{Layers::LightTrigger, "LightTrigger"},
    NamedLayer{Layers::Painting, "Painting"},
};

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    for (const NamedLayer& entry : kNamedLayers)
        if (entry.name == name) return entry.layer;
    Log::Error("LayerMask: no layer is named '" + std::string(name) + "'; add it to engine/physics/layers.h");
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= Layers::kCount) {
        Log::Error("LayerMask.LayerToName: layer " + std::to_string(layer) + " is outside 0.." +
                   std::to_string(Layers::kCount - 1));
        return {};
    }
    for (const NamedLayer& entry : kNamedLayers)
        if (entry.layer == layer) return std::string(entry.name);
    // A valid index without a name, such as 3, is no error and logs nothing.
    return {};
}

int LayerMask::MaskOf(std::initializer_list<std::string_view> names) {
    // Unsigned, so that bit 31 can be set without overflowing int.
    unsigned mask = 0;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        // Leaves out the -1 of an unknown name, since shifting by a negative count is undefined.
        // "Water" and "UI" give 16 + 32 = 48.
        if (layer >= 0) mask |= 1u << layer;
    }
    return static_cast<int>(mask);
}

}  // namespace engine
