#pragma once
// Renderer: what every drawn component shares: the enabled flag, the material slots, the
// per-renderer material instances, a property block and the sorting values.
//
// material() and materials() give this renderer its own copy of a slot's material the first time
// they see a material it did not make, and the same copy every time after; the shared material is
// left untouched. The copies are assets like any other: they outlive the renderer until destroyed.

#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/bounds.h"
#include "engine/math/matrix4x4.h"
#include "engine/render/material_property_block.h"

namespace engine {

class Material;

class Renderer : public Component {
  public:
    bool enabled() const { return _enabled; }
    void SetEnabled(bool value) { _enabled = value; }

    /// Slot 0, or null.
    Material* sharedMaterial() const;
    /// Slot 0; the list grows to one slot when empty.
    void SetSharedMaterial(Material* material);
    /// A copy of the slots (null where a material was destroyed): change it and set it back.
    std::vector<Material*> sharedMaterials() const;
    void SetSharedMaterials(const std::vector<Material*>& materials);
    /// Slot access without a copy of the list (for drawing); null for an empty or bad slot.
    int sharedMaterialCount() const { return static_cast<int>(_materials.size()); }
    Material* sharedMaterialAt(int slot) const;

    /// Slot 0 as this renderer's own copy (made now when needed); null when the slot is empty.
    Material* material();
    /// Same as SetSharedMaterial: the given material is used as it is, without a copy.
    void SetMaterial(Material* material) { SetSharedMaterial(material); }
    /// Every slot as this renderer's own copy.
    std::vector<Material*> materials();
    void SetMaterials(const std::vector<Material*>& materials) { SetSharedMaterials(materials); }

    /// Copies the renderer's block into out (cleared when it has none).
    void GetPropertyBlock(MaterialPropertyBlock& out) const;
    /// Keeps a copy; null or an empty block removes it.
    void SetPropertyBlock(const MaterialPropertyBlock* block);
    bool HasPropertyBlock() const { return _propertyBlock.has_value(); }
    /// The block drawing uses, or null.
    const MaterialPropertyBlock* propertyBlock() const { return _propertyBlock ? &*_propertyBlock : nullptr; }

    /// Among transparent renderers of one render queue, higher orders draw later (on top).
    int sortingOrder = 0;
    int sortingLayerID = 0;
    /// Within one render queue and sorting order, higher priorities draw first.
    int rendererPriority = 0;

    /// World-space box of what the renderer draws.
    virtual Bounds bounds() const;

  private:
    /// This renderer's copy of the slot's material.
    Material* InstanceOfSlot(std::size_t slot);

    std::vector<Ref<Material>> _materials;
    std::vector<Ref<Material>> _instances;
    std::optional<MaterialPropertyBlock> _propertyBlock;
    bool _enabled = true;
};

/// The world box around a local box placed by the matrix.
Bounds TransformBounds(const Bounds& local, const Matrix4x4& localToWorld);

}  // namespace engine
