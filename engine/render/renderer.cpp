/*
 * Keeps a renderer's material slots, its property block and its bounds. The shared accessors use
 * the slots as they are, while material() and materials() go through InstanceOfSlot, which puts a
 * private copy into the slot, so later shared reads return that copy too. A slot whose material
 * was destroyed reads as null.
 */
#include "engine/render/renderer.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/render/material.h"

namespace engine {

Material* Renderer::sharedMaterial() const {
    return _materials.empty() ? nullptr : _materials[0].Get();
}

void Renderer::SetSharedMaterial(Material* material) {
    if (_materials.empty())
        _materials.emplace_back(material);
    else
        _materials[0] = material;
}

Material* Renderer::sharedMaterialAt(int slot) const {
    // Tested before the cast, which would turn a negative slot into a huge index.
    if (slot < 0 || slot >= sharedMaterialCount()) return nullptr;
    return _materials[static_cast<std::size_t>(slot)].Get();
}

std::vector<Material*> Renderer::sharedMaterials() const {
    std::vector<Material*> out;
    out.reserve(_materials.size());
    for (const auto& m : _materials) out.push_back(m.Get());
    return out;
}

void Renderer::SetSharedMaterials(const std::vector<Material*>& materials) {
    // The slot count becomes the given list's size; _instances is kept, so copies set back are
    // still recognised as this renderer's own.
    _materials.assign(materials.begin(), materials.end());
}

// The slot must be below _materials.size(), as nothing here checks it. Two slots sharing one
// material end up with separate copies, because the second still holds the original, which is not
// in _instances.
Material* Renderer::InstanceOfSlot(std::size_t slot) {
    Material* current = _materials[slot].Get();
    if (current == nullptr) return nullptr;
    bool ours = std::any_of(_instances.begin(), _instances.end(),
                            [current](const Ref<Material>& m) { return m == current; });
    if (ours) return current;
    Material* copy = Material::Create(*current);
    copy->name = current->name + " (Instance)";
    std::erase_if(_instances, [](const Ref<Material>& m) { return !m; });
    _instances.emplace_back(copy);
    _materials[slot] = copy;
    return copy;
}

Material* Renderer::material() {
    return _materials.empty() ? nullptr : InstanceOfSlot(0);
}

std::vector<Material*> Renderer::materials() {
    std::vector<Material*> out;
    out.reserve(_materials.size());
    for (std::size_t i = 0; i < _materials.size(); ++i) out.push_back(InstanceOfSlot(i));
    return out;
}

void Renderer::GetPropertyBlock(MaterialPropertyBlock& out) const {
    if (_propertyBlock)
        out = *_propertyBlock;
    else
        out.Clear();
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock* block) {
    if (block == nullptr || block->isEmpty())
        _propertyBlock.reset();
    else
        _propertyBlock = *block;
}

Bounds Renderer::bounds() const {
    return Bounds(transform()->position(), Vector3::zero);
}

Bounds TransformBounds(const Bounds& local, const Matrix4x4& localToWorld) {
    // The world extents of a box are its local extents through the absolute 3x3.
    Vector3 center = localToWorld.MultiplyPoint3x4(local.center);
    Vector3 e = local.extents;
    Vector3 extents;
    // Absolute values keep extents positive under rotation: a quarter turn about z takes (3, 1, 0)
    // to (1, 3, 0), where signed terms would give -1 for x.
    for (int row = 0; row < 3; ++row) {
        extents[row] = Mathf::Abs(localToWorld(row, 0)) * e.x + Mathf::Abs(localToWorld(row, 1)) * e.y +
                       Mathf::Abs(localToWorld(row, 2)) * e.z;
    }
    Bounds out;
    out.center = center;
    out.extents = extents;
    return out;
}

}  // namespace engine
