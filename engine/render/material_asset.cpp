/*
 * Turns the parsed JSON fields of a material into a live Material. ReadMaterialAsset settles the
 * shader first, since no material is made without one, then creates the material and hands each
 * section that is present to its own reader. The readers write straight into the material through
 * its public setters and log what they cannot use, so one bad entry costs only itself. Error lines
 * begin with the prefix from Where, which names the asset.
 */
#include "engine/render/material_asset.h"

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"

namespace engine {
namespace {

std::string Where(std::string_view name) {
    return "Material asset '" + std::string(name) + "': ";
}

// A channel that is absent leaves `out` as the caller filled it, without an error. One of the
// wrong kind leaves it too, but is logged.
void ReadChannel(const Json& colour, const char* channel, float& out, std::string_view name,
                 const std::string& property) {
    const auto it = colour.find(channel);
    if (it == colour.end()) return;
    if (it->is_number())
        out = it->get<float>();
    else
        Log::Error(Where(name) + "colour '" + property + "' has a channel '" + channel +
                   "' that is not a number");
}

void ReadColors(Material& material, const Json& colors, std::string_view name) {
    if (!colors.is_object()) {
        Log::Error(Where(name) + "\"colors\" must map property names to {\"r\", \"g\", \"b\", \"a\"}");
        return;
    }
    for (const auto& [property, value] : colors.items()) {
        if (!value.is_object()) {
            Log::Error(Where(name) + "colour '" + property +
                       "' is not an {\"r\", \"g\", \"b\", \"a\"} object");
            continue;
        }
        // Starts from what the material reads now, which is the shader's declared default when
        // nothing was set, so channels left out keep it. With a default of (1, 1, 1, 1), {"r":
        // 0.5} gives (0.5, 1, 1, 1). All four channels are then stored on the material.
        Color colour = material.GetColor(property);
        ReadChannel(value, "r", colour.r, name, property);
        ReadChannel(value, "g", colour.g, name, property);
        ReadChannel(value, "b", colour.b, name, property);
        ReadChannel(value, "a", colour.a, name, property);
        material.SetColor(property, colour);
    }
}

void ReadFloats(Material& material, const Json& floats, std::string_view name) {
    if (!floats.is_object()) {
        Log::Error(Where(name) + "\"floats\" must map property names to numbers");
        return;
    }
    for (const auto& [property, value] : floats.items()) {
        if (value.is_number())
            material.SetFloat(property, value.get<float>());
        else
            Log::Error(Where(name) + "float '" + property + "' is not a number");
    }
}

void ReadKeywords(Material& material, const Json& keywords, std::string_view name) {
    if (!keywords.is_array()) {
        Log::Error(Where(name) + "\"keywords\" must be a list of names");
        return;
    }
    std::vector<std::string> names;
    for (const Json& keyword : keywords) {
        if (keyword.is_string())
            names.push_back(keyword.get<std::string>());
        else
            Log::Error(Where(name) + "a keyword is not a name");
    }
    // The names that passed replace the whole set at once; the material sorts them and drops
    // duplicates and empty names.
    material.SetShaderKeywords(names);
}

}  // namespace

Material* ReadMaterialAsset(std::string_view name, const Json& fields) {
    if (!fields.is_object()) {
        Log::Error(Where(name) + "\"fields\" is not an object; no material is made");
        return nullptr;
    }
    std::string shaderName(Shader::kUberName);
    if (const auto it = fields.find("shader"); it != fields.end()) {
        if (!it->is_string()) {
            Log::Error(Where(name) + "\"shader\" is not a name; no material is made");
            return nullptr;
        }
        shaderName = it->get<std::string>();
    }
    // Looked up before Create, so a failure leaves no half-made material behind.
    Shader* shader = Shader::Find(shaderName);
    if (shader == nullptr) {
        Log::Error(Where(name) + "unknown shader '" + shaderName + "'; no material is made");
        return nullptr;
    }
    Material* material = Material::Create(shader);
    if (const auto it = fields.find("colors"); it != fields.end()) ReadColors(*material, *it, name);
    if (const auto it = fields.find("floats"); it != fields.end()) ReadFloats(*material, *it, name);
    if (const auto it = fields.find("keywords"); it != fields.end()) ReadKeywords(*material, *it, name);
    if (const auto it = fields.find("renderQueue"); it != fields.end()) {
        // A number written as 3000.0 is floating point to the JSON library and is refused here. A
        // negative integer is accepted, and SetRenderQueue turns it into "use the shader's queue".
        if (it->is_number_integer())
            material->SetRenderQueue(it->get<int>());
        else
            Log::Error(Where(name) + "\"renderQueue\" is not a whole number; the shader's queue is kept");
    }
    return material;
}

}  // namespace engine
