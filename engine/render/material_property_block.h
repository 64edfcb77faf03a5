#pragma once
// MaterialPropertyBlock: per-renderer overrides of material values, drawn without making a material
// copy. A value class: renderers keep their own copy of what is set on them.

#include "engine/render/material_properties.h"

namespace engine {

class Texture;

class MaterialPropertyBlock {
  public:
    bool isEmpty() const { return _properties.empty(); }
    void Clear() { _properties.Clear(); }
    bool HasProperty(PropertyId id) const { return _properties.Contains(id.id); }

    void SetFloat(PropertyId id, float value) { _properties.floats.Set(id.id, value); }
    void SetInt(PropertyId id, int value) { SetFloat(id, static_cast<float>(value)); }
    void SetColor(PropertyId id, Color value) { _properties.colors.Set(id.id, value); }
    void SetVector(PropertyId id, Vector4 value) { _properties.vectors.Set(id.id, value); }
    void SetMatrix(PropertyId id, const Matrix4x4& value) { _properties.matrices.Set(id.id, value); }
    void SetTexture(PropertyId id, Texture* texture) { _properties.SetTexture(id.id, texture); }

    /// Unset values read 0 (clear, zero, identity, null): a block has no shader to ask.
    float GetFloat(PropertyId id) const { return _properties.GetFloat(id.id, 0.0f); }
    int GetInt(PropertyId id) const { return static_cast<int>(GetFloat(id)); }
    Color GetColor(PropertyId id) const { return _properties.GetColor(id.id, Color::clear); }
    Vector4 GetVector(PropertyId id) const { return _properties.GetVector(id.id, Vector4::zero); }
    Matrix4x4 GetMatrix(PropertyId id) const { return _properties.GetMatrix(id.id, Matrix4x4::identity); }
    Texture* GetTexture(PropertyId id) const { return _properties.GetTexture(id.id); }

    const MaterialProperties& properties() const { return _properties; }

  private:
    MaterialProperties _properties;
};

}  // namespace engine
