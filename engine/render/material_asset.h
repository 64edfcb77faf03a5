#pragma once
// The data-asset form of a material, so that scene data can name one as {"asset": "name"}. A file
// under content/resources/:
//
//     {"type": "engine.Material", "fields": {
//         "shader": "Varrow/Uber",                                  (default "Varrow/Uber")
//         "colors": {"_Color": {"r": 1, "g": 0.5, "b": 0, "a": 1}}, (channels left out keep the default)
//         "floats": {"_GlowAmount": 0.5},
//         "keywords": ["GLOW_ON"],
//         "renderQueue": 3000}}                                     (left out: the shader's queue)
//
// An unknown shader makes no material (null, one error line). A member of the wrong kind is one error
// line and is left out; the rest of the material is made. The asset is shared: blend into a renderer's
// own copy (Renderer::material()), never into it.

#include <string_view>

#include "engine/reflect/value.h"

namespace engine {

class Material;

/// The full type name data assets give for a material.
inline constexpr std::string_view kMaterialAssetType = "engine.Material";

/// Makes the material the fields describe; null after an error line when it cannot.
Material* ReadMaterialAsset(std::string_view name, const Json& fields);

}  // namespace engine
