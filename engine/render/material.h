#pragma once
// Material: a shader and a bag of its property values, enabled keywords and a render queue.
//
// A property that was never set reads the shader's declared default, or 0 (clear, zero, identity,
// null) when the shader does not declare it. Ints are stored as floats, as shaders read them.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/material_properties.h"

namespace engine {

class Shader;
class Texture;

class Material final : public Object {
  public:
    Material();

    /// A material of the shader (which may be null: then it declares nothing and renders in the
    /// geometry queue).
    static Material* Create(Shader* shader);
    /// A copy: shader, name, properties, keywords and render queue.
    static Material* Create(const Material& source);

    Shader* shader() const { return _shader.Get(); }
    /// Keeps the values already set; the queue follows the new shader unless it was set.
    void SetShader(Shader* shader);

    /// The shader declares it, or it was set on this material.
    bool HasProperty(PropertyId id) const;

    void SetFloat(PropertyId id, float value);
    void SetInt(PropertyId id, int value) { SetFloat(id, static_cast<float>(value)); }
    void SetColor(PropertyId id, Color value);
    void SetVector(PropertyId id, Vector4 value);
    void SetMatrix(PropertyId id, const Matrix4x4& value);
    void SetTexture(PropertyId id, Texture* texture);
    void SetTextureOffset(PropertyId id, Vector2 offset);
    void SetTextureScale(PropertyId id, Vector2 scale);

    float GetFloat(PropertyId id) const;
    int GetInt(PropertyId id) const { return static_cast<int>(GetFloat(id)); }
    Color GetColor(PropertyId id) const;
    Vector4 GetVector(PropertyId id) const;
    Matrix4x4 GetMatrix(PropertyId id) const;
    Texture* GetTexture(PropertyId id) const;
    Vector2 GetTextureOffset(PropertyId id) const;
    Vector2 GetTextureScale(PropertyId id) const;

    /// "_Color".
    Color color() const { return GetColor(ColorId()); }
    void SetColor(Color value) { SetColor(ColorId(), value); }
    /// "_MainTex".
    Texture* mainTexture() const { return GetTexture(MainTexId()); }
    void SetMainTexture(Texture* texture) { SetTexture(MainTexId(), texture); }

    void EnableKeyword(std::string_view keyword) { _keywords.Enable(keyword); }
    void DisableKeyword(std::string_view keyword) { _keywords.Disable(keyword); }
    bool IsKeywordEnabled(std::string_view keyword) const { return _keywords.IsEnabled(keyword); }
    /// Sorted.
    const std::vector<std::string>& shaderKeywords() const { return _keywords.keywords(); }
    void SetShaderKeywords(const std::vector<std::string>& keywords) { _keywords.Assign(keywords); }

    /// The queue set on the material, else the shader's.
    int renderQueue() const;
    /// A negative value goes back to the shader's queue.
    void SetRenderQueue(int queue) { _renderQueue = queue < 0 ? -1 : queue; }

    /// Every colour and float property of the shader or of either material becomes a + (b - a) * t,
    /// t clamped to 0..1; the other values are left as they are.
    void Lerp(const Material& a, const Material& b, float t);
    /// Properties, keywords and render queue (not the shader or the name).
    void CopyPropertiesFromMaterial(const Material& source);

    /// What was set on this material, without the shader's defaults.
    const MaterialProperties& properties() const { return _properties; }

  private:
    static int ColorId();
    static int MainTexId();
    TextureProperty* EditTexture(int id);
    const TextureProperty* FindTexture(int id) const;

    Ref<Shader> _shader;
    MaterialProperties _properties;
    KeywordSet _keywords;
    int _renderQueue = -1;
};

}  // namespace engine
