#pragma once
// Shader: a shader as data (its name, the properties it declares with their defaults, its keywords and
// its render queue), the registry that finds shaders by name, the process-wide property ids, and the
// global shader values and keywords.
//
// The engine provides "Varrow/Uber" (the game's general shader) and "Varrow/UnlitColor" (flat colour,
// used by debug drawing); content registers the rest with Register. Main thread only.
//
// A shader's program is not run: the software rasteriser stands in for it by the shader's model.
// The rules of each model are written beside the built-in shader table in shader.cpp.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/material_properties.h"

namespace engine {

/// Queue numbers as materials and content store them.
struct RenderQueue {
    static constexpr int Background = 1000;
    static constexpr int Geometry = 2000;
    static constexpr int AlphaTest = 2450;
    /// This queue and every later one is blended back to front without depth writes.
    static constexpr int Transparent = 3000;
    static constexpr int Overlay = 4000;
};

enum class ShaderPropertyType { Float, Int, Color, Vector, Matrix, Texture };

/// How the rasteriser draws a shader's materials (see shader.cpp for the rules).
enum class ShaderModel {
    /// "_Color" times the vertex colours, no light.
    Unlit,
    /// The game's general shader: lit by the fixed light, textured, glowing.
    Uber,
};

struct ShaderPropertyDescription {
    std::string name;
    ShaderPropertyType type = ShaderPropertyType::Float;
    /// x for floats and ints, (r, g, b, a) for colours; ignored for textures (no default texture).
    Vector4 defaultValue;
};

struct ShaderDescription {
    std::string name;
    int renderQueue = RenderQueue::Geometry;
    std::vector<ShaderPropertyDescription> properties;
    /// Keywords the shader understands; materials start with none enabled.
    std::vector<std::string> keywords;
    ShaderModel model = ShaderModel::Unlit;
    /// Whether vertex colours tint the colour. A shader that reads them as data of its own (the block
    /// chunks' channels) says no, so they cannot darken the surface.
    bool vertexColorTint = true;
};

class Shader final : public Object {
  public:
    Shader();

    static constexpr std::string_view kUberName = "Varrow/Uber";
    static constexpr std::string_view kUnlitColorName = "Varrow/UnlitColor";
    /// The coloured shader of immediate-mode debug lines and quads: vertex colours, blend factors,
    /// culling and depth writes as properties.
    static constexpr std::string_view kInternalColoredName = "Hidden/Internal-Colored";

    /// Null when no shader of that name is registered.
    static Shader* Find(std::string_view name);
    /// Adds the shader, or redeclares the one of that name in place (materials keep pointing at it).
    /// An empty name is refused with an error line and gives null.
    static Shader* Register(const ShaderDescription& description);
    /// Stable for the life of the process (across engine resets); never 0.
    static int PropertyToID(std::string_view name);
    /// The name behind an id, or "" for an id never handed out.
    static const std::string& IDToName(int id);

    int renderQueue() const { return _renderQueue; }
    ShaderModel model() const { return _model; }
    bool vertexColorTint() const { return _vertexColorTint; }
    const std::vector<std::string>& keywords() const { return _keywords; }
    const std::vector<ShaderPropertyDescription>& properties() const { return _properties; }
    bool HasProperty(PropertyId id) const { return _defaults.Contains(id.id); }
    /// The declared properties' default values.
    const MaterialProperties& defaults() const { return _defaults; }

    // Globals: values every shader reads when a material does not set them.
    static void SetGlobalFloat(PropertyId id, float value);
    static void SetGlobalInt(PropertyId id, int value) { SetGlobalFloat(id, static_cast<float>(value)); }
    static void SetGlobalColor(PropertyId id, Color value);
    static void SetGlobalVector(PropertyId id, Vector4 value);
    static void SetGlobalMatrix(PropertyId id, const Matrix4x4& value);
    static void SetGlobalTexture(PropertyId id, Texture* texture);
    /// When never set: 0, a clear colour, a zero vector, the identity matrix or null.
    static float GetGlobalFloat(PropertyId id);
    static int GetGlobalInt(PropertyId id) { return static_cast<int>(GetGlobalFloat(id)); }
    static Color GetGlobalColor(PropertyId id);
    static Vector4 GetGlobalVector(PropertyId id);
    static Matrix4x4 GetGlobalMatrix(PropertyId id);
    static Texture* GetGlobalTexture(PropertyId id);
    static void EnableKeyword(std::string_view keyword);
    static void DisableKeyword(std::string_view keyword);
    static bool IsKeywordEnabled(std::string_view keyword);

  private:
    void Declare(const ShaderDescription& description);

    int _renderQueue = RenderQueue::Geometry;
    ShaderModel _model = ShaderModel::Unlit;
    bool _vertexColorTint = true;
    std::vector<std::string> _keywords;
    std::vector<ShaderPropertyDescription> _properties;
    MaterialProperties _defaults;
};

}  // namespace engine
