/*
 * Stores shader values in one table per type, and enabled keywords as a sorted list. Values are
 * found by integer id, names having been turned into ids by Shader::PropertyToID, and colour and
 * vector reads also try each other's table. Enabling, disabling and testing a keyword use binary
 * search, so they depend on the list staying sorted.
 */
#include "engine/render/material_properties.h"

#include "engine/render/shader.h"
#include "engine/render/texture.h"

namespace engine {

PropertyId::PropertyId(std::string_view name) : id(Shader::PropertyToID(name)) {}

void MaterialProperties::Clear() {
    floats.Clear();
    colors.Clear();
    vectors.Clear();
    matrices.Clear();
    textures.Clear();
}

// Its own table comes first: for an id set in both, a colour read gives the colour and
// TryGetVector gives the vector. `out` is untouched when the result is false.
bool MaterialProperties::TryGetColor(int id, Color& out) const {
    if (const Color* c = colors.Find(id)) {
        out = *c;
        return true;
    }
    if (const Vector4* v = vectors.Find(id)) {
        out = Color(*v);
        return true;
    }
    return false;
}

bool MaterialProperties::TryGetVector(int id, Vector4& out) const {
    if (const Vector4* v = vectors.Find(id)) {
        out = *v;
        return true;
    }
    if (const Color* c = colors.Find(id)) {
        out = Vector4(*c);
        return true;
    }
    return false;
}

float MaterialProperties::GetFloat(int id, float fallback) const {
    const float* v = floats.Find(id);
    return v != nullptr ? *v : fallback;
}

Color MaterialProperties::GetColor(int id, Color fallback) const {
    // The by-value fallback doubles as the output. A miss leaves it alone, so the returned bool is
    // not needed.
    TryGetColor(id, fallback);
    return fallback;
}

Vector4 MaterialProperties::GetVector(int id, Vector4 fallback) const {
    TryGetVector(id, fallback);
    return fallback;
}

Matrix4x4 MaterialProperties::GetMatrix(int id, const Matrix4x4& fallback) const {
    const Matrix4x4* m = matrices.Find(id);
    return m != nullptr ? *m : fallback;
}

Texture* MaterialProperties::GetTexture(int id) const {
    const TextureProperty* t = textures.Find(id);
    return t != nullptr ? t->texture.Get() : nullptr;
}

void MaterialProperties::SetTexture(int id, Texture* texture) {
    if (TextureProperty* existing = textures.Find(id)) {
        existing->texture = texture;
        return;
    }
    // A new entry starts with offset (0, 0) and scale (1, 1). A null texture still makes an entry,
    // so Contains is then true although GetTexture gives null.
    TextureProperty property;
    property.texture = texture;
    textures.Set(id, property);
}

void KeywordSet::Enable(std::string_view keyword) {
    if (keyword.empty()) return;
    // Finds the first name not less than the keyword: either the keyword itself or the place to
    // insert it. "C" goes before "D" in {"A", "D"}.
    auto it = std::lower_bound(_keywords.begin(), _keywords.end(), keyword);
    if (it == _keywords.end() || *it != keyword) _keywords.insert(it, std::string(keyword));
}

void KeywordSet::Disable(std::string_view keyword) {
    auto it = std::lower_bound(_keywords.begin(), _keywords.end(), keyword);
    if (it != _keywords.end() && *it == keyword) _keywords.erase(it);
}

bool KeywordSet::IsEnabled(std::string_view keyword) const {
    return std::binary_search(_keywords.begin(), _keywords.end(), keyword);
}

void KeywordSet::Assign(const std::vector<std::string>& keywords) {
    _keywords.clear();
    for (const std::string& k : keywords) Enable(k);
}

}  // namespace engine
