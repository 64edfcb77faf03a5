#include "engine/render/shader.h"

#include <unordered_map>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/render_assets.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};

// Ids outlive engine resets: game code caches them in statics.
struct PropertyNames {
    std::unordered_map<std::string, int, StringHash, std::equal_to<>> ids;
    std::vector<std::string> names{std::string()};  // id 0 names nothing
};

PropertyNames& Names() {
    static PropertyNames names;
    return names;
}

struct Registry {
    std::vector<Ref<Shader>> shaders;
    MaterialProperties globals;
    KeywordSet globalKeywords;
    bool builtInsMade = false;
};

void MakeBuiltIns(Registry& registry);

Registry& R() {
    static Registry registry;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        Engine::AddResetHook([] {
            auto& r = R();
            for (auto& shader : r.shaders)
                if (Shader* s = shader.Get()) Object::DestroyImmediate(s);
            r.shaders.clear();
            r.globals.Clear();
            r.globalKeywords.Clear();
            r.builtInsMade = false;
        });
    }
    if (!registry.builtInsMade) MakeBuiltIns(registry);
    return registry;
}

ShaderPropertyDescription Prop(std::string name, ShaderPropertyType type, Vector4 value = {}) {
    return {std::move(name), type, value};
}

// The built-in shaders, and the rules by which the rasteriser stands in for each model.
//
// ShaderModel::Unlit (every shader content registers unless it says otherwise, and
// "Varrow/UnlitColor"): the colour is "_Color" (white when the shader lacks it) times the vertex
// colours when the shader tints with them; no light, no textures.
//
// ShaderModel::Uber ("Varrow/Uber", the game's general shader), honouring the names its materials use:
// - base colour "_Color"; vertex colours are the shader's data, never a tint;
// - a fixed directional light (UberShading: from above, left and in front in the game's three-quarter
//   view, so a block's top, left and right faces read as three tones) with an ambient term that keeps
//   the darkest face readable; a mesh without normals is drawn unlit in its base colour;
// - with "TEXTURE_ON": "_MainTex" sampled at the nearest texel, through its offset and scale and the
//   texture's wrap mode, cross-faded into "_MainTexLerpTex" by "_MainTexLerpValue" (0 the first, 1 the
//   second), times the lit colour; a missing texture samples as white;
// - with "GLOW_ON": "_GlowAmount" (0..1) moves the colour toward white, at most UberShading's
//   kGlowWhiten of the way;
// - the glow mask, "_GlowInteractive", "_Fill" and the other declared names are kept for the game but
//   not drawn.
//
// For every model, a property block's values override the material's; render queues from
// RenderQueue::Transparent (3000) up are drawn after the opaque ones, back to front, alpha blended and
// without depth writes; "_Cull" and "_ZWrite" work as DrawList describes. Particle systems, lines and
// trails are drawn as DrawList describes.
void MakeBuiltIns(Registry& registry) {
    registry.builtInsMade = true;  // first, so Register's own R() call does not recurse
    using T = ShaderPropertyType;
    ShaderDescription uber;
    uber.name = std::string(Shader::kUberName);
    uber.model = ShaderModel::Uber;
    uber.vertexColorTint = false;
    uber.properties = {
        Prop("_Color", T::Color, {1, 1, 1, 1}), Prop("_MainTex", T::Texture),
        Prop("_MainTexLerpTex", T::Texture),    Prop("_MainTexLerpValue", T::Float),
        Prop("_GlowMask", T::Texture),          Prop("_GlowMaskLerp", T::Texture),
        Prop("_GlowMaskLerpValue", T::Float),   Prop("_GlowInteractive", T::Float),
        Prop("_GlowAmount", T::Float),          Prop("_Fill", T::Float),
    };
    uber.keywords = {"TEXTURE_ON", "GLOW_ON"};
    Shader::Register(uber);

    // Blend factors and culling as the fixed-function numbers (One = 1, Zero = 0, cull back = 2).
    ShaderDescription unlit;
    unlit.name = std::string(Shader::kUnlitColorName);
    unlit.properties = {
        Prop("_Color", T::Color, {1, 1, 1, 1}),    Prop("_SrcBlend", T::Float, {1, 0, 0, 0}),
        Prop("_DstBlend", T::Float, {0, 0, 0, 0}), Prop("_Cull", T::Float, {2, 0, 0, 0}),
        Prop("_ZWrite", T::Float, {1, 0, 0, 0}),
    };
    Shader::Register(unlit);

    ShaderDescription colored = unlit;
    colored.name = std::string(Shader::kInternalColoredName);
    colored.properties.push_back(Prop("_ZTest", T::Float, {4, 0, 0, 0}));  // less-or-equal
    Shader::Register(colored);
}

}  // namespace

Shader::Shader() {
    RenderAssets::Track(this);
}

int Shader::PropertyToID(std::string_view name) {
    auto& n = Names();
    if (auto it = n.ids.find(name); it != n.ids.end()) return it->second;
    int id = static_cast<int>(n.names.size());
    n.names.emplace_back(name);
    n.ids.emplace(std::string(name), id);
    return id;
}

const std::string& Shader::IDToName(int id) {
    auto& n = Names();
    if (id <= 0 || id >= static_cast<int>(n.names.size())) return n.names[0];
    return n.names[static_cast<std::size_t>(id)];
}

Shader* Shader::Find(std::string_view name) {
    for (auto& ref : R().shaders)
        if (Shader* s = ref.Get(); s != nullptr && s->name == name) return s;
    return nullptr;
}

Shader* Shader::Register(const ShaderDescription& description) {
    if (description.name.empty()) {
        Log::Error("Shader::Register: a shader needs a name; nothing registered");
        return nullptr;
    }
    Shader* shader = Find(description.name);
    if (shader == nullptr) {
        shader = Object::Create<Shader>();
        shader->name = description.name;
        R().shaders.emplace_back(shader);
    }
    shader->Declare(description);
    return shader;
}

void Shader::Declare(const ShaderDescription& description) {
    _renderQueue = description.renderQueue;
    _model = description.model;
    _vertexColorTint = description.vertexColorTint;
    _keywords = description.keywords;
    _properties = description.properties;
    _defaults.Clear();
    for (const auto& p : description.properties) {
        int id = PropertyToID(p.name);
        switch (p.type) {
            case ShaderPropertyType::Float:
            case ShaderPropertyType::Int:
                _defaults.floats.Set(id, p.defaultValue.x);
                break;
            case ShaderPropertyType::Color:
                _defaults.colors.Set(id, Color(p.defaultValue));
                break;
            case ShaderPropertyType::Vector:
                _defaults.vectors.Set(id, p.defaultValue);
                break;
            case ShaderPropertyType::Matrix:
                _defaults.matrices.Set(id, Matrix4x4::identity);
                break;
            case ShaderPropertyType::Texture:
                _defaults.textures.Set(id, TextureProperty{});
                break;
        }
    }
}

void Shader::SetGlobalFloat(PropertyId id, float value) {
    R().globals.floats.Set(id.id, value);
}
void Shader::SetGlobalColor(PropertyId id, Color value) {
    R().globals.colors.Set(id.id, value);
}
void Shader::SetGlobalVector(PropertyId id, Vector4 value) {
    R().globals.vectors.Set(id.id, value);
}
void Shader::SetGlobalMatrix(PropertyId id, const Matrix4x4& value) {
    R().globals.matrices.Set(id.id, value);
}
void Shader::SetGlobalTexture(PropertyId id, Texture* texture) {
    R().globals.SetTexture(id.id, texture);
}

float Shader::GetGlobalFloat(PropertyId id) {
    return R().globals.GetFloat(id.id, 0.0f);
}
Color Shader::GetGlobalColor(PropertyId id) {
    return R().globals.GetColor(id.id, Color::clear);
}
Vector4 Shader::GetGlobalVector(PropertyId id) {
    return R().globals.GetVector(id.id, Vector4::zero);
}
Matrix4x4 Shader::GetGlobalMatrix(PropertyId id) {
    return R().globals.GetMatrix(id.id, Matrix4x4::identity);
}
Texture* Shader::GetGlobalTexture(PropertyId id) {
    return R().globals.GetTexture(id.id);
}

void Shader::EnableKeyword(std::string_view keyword) {
    R().globalKeywords.Enable(keyword);
}
void Shader::DisableKeyword(std::string_view keyword) {
    R().globalKeywords.Disable(keyword);
}
bool Shader::IsKeywordEnabled(std::string_view keyword) {
    return R().globalKeywords.IsEnabled(keyword);
}

}  // namespace engine
