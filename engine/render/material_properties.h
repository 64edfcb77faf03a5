#pragma once
// MaterialProperties: the typed bag of shader values that materials, property blocks and the shader
// globals all hold (floats, colours, vectors, matrices, textures with offset and scale), keyed by
// stable property id. KeywordSet: the enabled shader keywords of a material or of the globals.
//
// PropertyId lets every API take either a name or an id from Shader::PropertyToID.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/vector2.h"
#include "engine/math/vector4.h"

namespace engine {

class Texture;

/// A shader property named by its id, or by its name (interned on first use).
struct PropertyId {
    int id = -1;
    PropertyId(int id_) : id(id_) {}
    PropertyId(std::string_view name);
    PropertyId(const char* name) : PropertyId(std::string_view(name)) {}
    PropertyId(const std::string& name) : PropertyId(std::string_view(name)) {}
};

struct TextureProperty {
    Ref<Texture> texture;
    Vector2 offset{0.0f, 0.0f};
    Vector2 scale{1.0f, 1.0f};
};

/// Values of one type by property id, in the order first set. Small on purpose: a linear search over
/// a handful of ids beats hashing.
template <class T>
struct PropertyTable {
    std::vector<int> ids;
    std::vector<T> values;

    const T* Find(int id) const {
        auto it = std::find(ids.begin(), ids.end(), id);
        return it == ids.end() ? nullptr : &values[static_cast<std::size_t>(it - ids.begin())];
    }
    T* Find(int id) { return const_cast<T*>(static_cast<const PropertyTable&>(*this).Find(id)); }
    T& Set(int id, const T& value) {
        if (T* existing = Find(id)) return *existing = value;
        ids.push_back(id);
        values.push_back(value);
        return values.back();
    }
    bool Contains(int id) const { return Find(id) != nullptr; }
    void Clear() {
        ids.clear();
        values.clear();
    }
    std::size_t size() const { return ids.size(); }
};

struct MaterialProperties {
    /// Ints live here too, as the shaders read them.
    PropertyTable<float> floats;
    PropertyTable<Color> colors;
    PropertyTable<Vector4> vectors;
    PropertyTable<Matrix4x4> matrices;
    PropertyTable<TextureProperty> textures;

    bool Contains(int id) const {
        return floats.Contains(id) || colors.Contains(id) || vectors.Contains(id) || matrices.Contains(id) ||
               textures.Contains(id);
    }
    bool empty() const {
        return floats.size() + colors.size() + vectors.size() + matrices.size() + textures.size() == 0;
    }
    void Clear();

    // Colours and vectors are one kind of value to a shader, so each getter falls back to the other.
    bool TryGetColor(int id, Color& out) const;
    bool TryGetVector(int id, Vector4& out) const;

    // The value, or the fallback when it is not set here.
    float GetFloat(int id, float fallback) const;
    Color GetColor(int id, Color fallback) const;
    Vector4 GetVector(int id, Vector4 fallback) const;
    Matrix4x4 GetMatrix(int id, const Matrix4x4& fallback) const;
    /// Null when not set (or destroyed).
    Texture* GetTexture(int id) const;
    /// Sets the texture keeping any offset and scale already there.
    void SetTexture(int id, Texture* texture);
};

/// Enabled keywords, sorted and unique.
class KeywordSet {
  public:
    void Enable(std::string_view keyword);
    void Disable(std::string_view keyword);
    bool IsEnabled(std::string_view keyword) const;
    void Clear() { _keywords.clear(); }
    const std::vector<std::string>& keywords() const { return _keywords; }
    /// Replaces the set; duplicates and empty names are dropped.
    void Assign(const std::vector<std::string>& keywords);

  private:
    std::vector<std::string> _keywords;
};

}  // namespace engine
