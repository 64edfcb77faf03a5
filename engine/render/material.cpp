/*
 * Stores a material's own property values over the defaults of its shader. Setters write only to
 * the material's own set; getters look there first, then in the shader's defaults, and last use a
 * fixed fallback. Textures go through FindTexture and EditTexture, because texture, offset and
 * scale share one slot. Lerp blends the floats and colours of two materials into this one, using
 * ForEachId to visit each property once.
 */
#include "engine/render/material.h"

#include <algorithm>
#include <bitset>

#include "engine/math/mathf.h"
#include "engine/render/render_assets.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"

namespace engine {
namespace {
// One shared empty set, so DefaultsOf can return a reference even without a shader and callers
// need no null check.
const MaterialProperties& NoDefaults() {
    static const MaterialProperties none;
    return none;
}

const MaterialProperties& DefaultsOf(const Material& m) {
    Shader* shader = m.shader();
    return shader != nullptr ? shader->defaults() : NoDefaults();
}

bool Contains(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

/// Property ids are handed out in order from 1; ids below this are marked in a bit set, so that the
/// lists need not be searched for them.
constexpr int kMarkedIds = 512;

// Visits each id of the three lists once, without allocating (blends run every frame). Index loops,
// because fn may add to a list that is one of the three.
template <class Fn>
void ForEachId(const std::vector<int>& first, const std::vector<int>& second, const std::vector<int>& third,
               Fn fn) {
    // Ids below kMarkedIds cost one bit test each; larger ones fall back to searching the earlier
    // lists. An id 7 in the first and third lists is visited in the first and skipped in the
    // third.
    std::bitset<kMarkedIds> seen;
    const auto firstTime = [&](int id, bool listedBefore) {
        if (id < 0 || id >= kMarkedIds) return !listedBefore;
        if (seen.test(static_cast<std::size_t>(id))) return false;
        seen.set(static_cast<std::size_t>(id));
        return true;
    };
    // Nothing is searched here, so an id of kMarkedIds or more must not occur twice within one
    // list.
    for (std::size_t i = 0; i < first.size(); ++i)
        if (firstTime(first[i], false)) fn(first[i]);
    for (std::size_t i = 0; i < second.size(); ++i) {
        // Copied out before fn runs, since fn may grow this list and move its elements.
        const int id = second[i];
        if (firstTime(id, id >= kMarkedIds && Contains(first, id))) fn(id);
    }
    for (std::size_t i = 0; i < third.size(); ++i) {
        const int id = third[i];
        if (firstTime(id, id >= kMarkedIds && (Contains(first, id) || Contains(second, id)))) fn(id);
    }
}
}  // namespace

int Material::ColorId() {
    // The name is looked up on the first call only; later calls return the kept id.
    static const int id = Shader::PropertyToID("_Color");
    return id;
}

int Material::MainTexId() {
    static const int id = Shader::PropertyToID("_MainTex");
    return id;
}

Material::Material() {
    RenderAssets::Track(this);
}

Material* Material::Create(Shader* shader) {
    auto* material = Object::Create<Material>();
    material->_shader = shader;
    // Without a shader the name stays as Object::Create left it.
    if (shader != nullptr) material->name = shader->name;
    return material;
}

Material* Material::Create(const Material& source) {
    auto* material = Object::Create<Material>();
    material->name = source.name;
    // Set here because CopyPropertiesFromMaterial leaves the shader alone.
    material->_shader = source._shader;
    material->CopyPropertiesFromMaterial(source);
    return material;
}

void Material::SetShader(Shader* shader) {
    // The material's own values stay; those it does not set follow the new shader's defaults from
    // the next read.
    _shader = shader;
}

void Material::CopyPropertiesFromMaterial(const Material& source) {
    if (&source == this) return;
    _properties = source._properties;
    _keywords = source._keywords;
    _renderQueue = source._renderQueue;
}

// True for a property the shader merely declares, even if this material never set it.
bool Material::HasProperty(PropertyId id) const {
    return _properties.Contains(id.id) || DefaultsOf(*this).Contains(id.id);
}

void Material::SetFloat(PropertyId id, float value) {
    _properties.floats.Set(id.id, value);
}
void Material::SetColor(PropertyId id, Color value) {
    _properties.colors.Set(id.id, value);
}
void Material::SetVector(PropertyId id, Vector4 value) {
    _properties.vectors.Set(id.id, value);
}
void Material::SetMatrix(PropertyId id, const Matrix4x4& value) {
    _properties.matrices.Set(id.id, value);
}
void Material::SetTexture(PropertyId id, Texture* texture) {
    EditTexture(id.id)->texture = texture;
}
void Material::SetTextureOffset(PropertyId id, Vector2 offset) {
    EditTexture(id.id)->offset = offset;
}
void Material::SetTextureScale(PropertyId id, Vector2 scale) {
    EditTexture(id.id)->scale = scale;
}

// Never returns null: a missing slot is added first. If the shader's slot has scale (2, 2),
// setting only an offset copies that slot, so the scale still reads (2, 2).
TextureProperty* Material::EditTexture(int id) {
    if (TextureProperty* t = _properties.textures.Find(id)) return t;
    // Start from the shader's slot so a first offset or scale keeps its default texture.
    const TextureProperty* declared = DefaultsOf(*this).textures.Find(id);
    return &_properties.textures.Set(id, declared != nullptr ? *declared : TextureProperty{});
}

// Falls back by whole slot, not by field: once the material has its own slot, the shader's is no
// longer consulted, even if the own texture is null.
const TextureProperty* Material::FindTexture(int id) const {
    if (const TextureProperty* t = _properties.textures.Find(id)) return t;
    return DefaultsOf(*this).textures.Find(id);
}

float Material::GetFloat(PropertyId id) const {
    // With no own value and a shader default of 0.5 this gives 0.5; with neither, 0.
    return _properties.GetFloat(id.id, DefaultsOf(*this).GetFloat(id.id, 0.0f));
}

Color Material::GetColor(PropertyId id) const {
    return _properties.GetColor(id.id, DefaultsOf(*this).GetColor(id.id, Color::clear));
}

Vector4 Material::GetVector(PropertyId id) const {
    return _properties.GetVector(id.id, DefaultsOf(*this).GetVector(id.id, Vector4::zero));
}

Matrix4x4 Material::GetMatrix(PropertyId id) const {
    return _properties.GetMatrix(id.id, DefaultsOf(*this).GetMatrix(id.id, Matrix4x4::identity));
}

Texture* Material::GetTexture(PropertyId id) const {
    const TextureProperty* t = FindTexture(id.id);
    return t != nullptr ? t->texture.Get() : nullptr;
}

Vector2 Material::GetTextureOffset(PropertyId id) const {
    const TextureProperty* t = FindTexture(id.id);
    return t != nullptr ? t->offset : Vector2(0.0f, 0.0f);
}

Vector2 Material::GetTextureScale(PropertyId id) const {
    const TextureProperty* t = FindTexture(id.id);
    // The fallback scale is 1, not 0, so a missing slot leaves texture coordinates unscaled.
    return t != nullptr ? t->scale : Vector2(1.0f, 1.0f);
}

int Material::renderQueue() const {
    // A negative value means the material sets no queue of its own; 0 is a real choice and wins
    // over the shader's.
    if (_renderQueue >= 0) return _renderQueue;
    Shader* shader = _shader.Get();
    return shader != nullptr ? shader->renderQueue() : RenderQueue::Geometry;
}

void Material::Lerp(const Material& a, const Material& b, float t) {
    // Clamped once here, so the unclamped blends below stay between the two materials.
    t = Mathf::Clamp01(t);
    const MaterialProperties& declared = DefaultsOf(*this);
    // GetFloat and GetColor, with each material's defaults looked up once and searched only when the
    // material does not set the value: blends run every frame.
    const MaterialProperties& aDefaults = DefaultsOf(a);
    const MaterialProperties& bDefaults = DefaultsOf(b);
    // With a unset but defaulting to 2, b set to 4 and t = 0.25, the result is 2.5. A value found
    // on neither side counts as 0.
    const auto floatOf = [](const MaterialProperties& own, const MaterialProperties& defaults, int id) {
        const float* value = own.floats.Find(id);
        if (value == nullptr) value = defaults.floats.Find(id);
        return value != nullptr ? *value : 0.0f;
    };
    const auto colorOf = [](const MaterialProperties& own, const MaterialProperties& defaults, int id) {
        Color value;
        return own.TryGetColor(id, value) ? value : defaults.GetColor(id, Color::clear);
    };
    // Includes the ids this material's shader declares, so they are written even if neither source
    // sets them. This material may itself be a or b, so each id must be visited once: from 0
    // towards 10 at t = 0.5 gives 5, and a second visit would start from 5 and give 7.5.
    ForEachId(declared.floats.ids, a._properties.floats.ids, b._properties.floats.ids, [&](int id) {
        SetFloat(id, Mathf::LerpUnclamped(floatOf(a._properties, aDefaults, id),
                                          floatOf(b._properties, bDefaults, id), t));
    });
    // Colours follow the same rule, with clear as the last fallback. Vectors, matrices, textures,
    // keywords and the render queue are left as they were.
    ForEachId(declared.colors.ids, a._properties.colors.ids, b._properties.colors.ids, [&](int id) {
        SetColor(id, Color::LerpUnclamped(colorOf(a._properties, aDefaults, id),
                                          colorOf(b._properties, bDefaults, id), t));
    });
}

}  // namespace engine
