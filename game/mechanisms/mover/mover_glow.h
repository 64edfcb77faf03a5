#pragma once
// MoverGlow: the glow of one mover's interactive materials: half strength in a frame in which it is
// hovered, full while it is held (or forced), then fading out. Each mover glows through copies of its
// own, so movers that share a material never light each other.
//
// InteractiveGlow holds what the mover's glow and the door totem's glow share: the copies of the
// glowing materials found below their roots, the amount written into them, and the rule of a tick.
// A material glows when its float "_GlowInteractive" is 1 and its keywords include "GLOW_ON"; others
// stay shared and untouched.

#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/core/object.h"

namespace engine {
class Material;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine
class Mover;

class InteractiveGlow {
  public:
    static constexpr std::string_view GLOW_AMOUNT = "_GlowAmount";
    static constexpr std::string_view kGlowInteractiveProperty = "_GlowInteractive";
    static constexpr std::string_view kGlowKeyword = "GLOW_ON";
    static constexpr float kHoverAmount = 0.5f;
    static constexpr float kFullAmount = 1.0f;
    /// Copies one glow expects to make; more still fit, at the cost of growing the lists at set-up.
    static constexpr std::size_t kCopyCapacity = 5;

    bool enabled = true;
    /// Amount lost per second while fading.
    float fadeSpeed = 2.0f;
    /// Root whose renderers are searched; none: the owner's object.
    engine::Ref<engine::Transform> transformToSearch;

    /// True when the material glows here: it already has a copy, or it qualifies and gets one now.
    bool TryInstantiateMaterial(engine::Material* mat);
    /// Writes the amount into every copy, unless it is the current one.
    void GlowAmount(float amount);
    void GlowFull() { GlowAmount(kFullAmount); }
    void GlowHover() { GlowAmount(kHoverAmount); }
    /// Lowers the amount by the frame time times fadeSpeed, down to 0.
    void GlowFade();
    /// Holds full strength, whatever the owner does, until released.
    void SetForceGlow(bool force) { _forceGlow = force; }
    /// Hovered in the current frame; the next tick uses and clears it.
    void OnHover() { _isHovering = true; }

    float glowAmount() const { return _glowAmount; }
    /// A glow is showing or fading.
    bool glowing() const { return _glowing; }
    /// The copies, in the order made.
    const std::vector<engine::Ref<engine::Material>>& instantiatedMaterials() const {
        return _instantiatedMaterials;
    }
    /// The copy made for a shared material; null when it has none.
    engine::Material* InstantiatedFor(const engine::Material* material) const;

  protected:
    InteractiveGlow();

    /// Puts the copies of the glowing materials into the slots of the active renderers below the root.
    void SearchRoot(engine::Transform& root);
    /// One frame of the glow, `held` standing for the owner being held.
    void TickHeld(bool held);

  private:
    struct MaterialPair {
        engine::Ref<engine::Material> base;
        engine::Ref<engine::Material> copy;
    };

    std::vector<MaterialPair> _mapFromBaseToInstantiated;
    std::vector<engine::Ref<engine::Material>> _instantiatedMaterials;
    bool _isHovering = false;
    float _glowAmount = 0.0f;
    bool _glowing = false;
    bool _forceGlow = false;
};

class MoverGlow : public InteractiveGlow {
  public:
    /// Further roots searched the same way; a missing one stands for the mover's object.
    std::vector<engine::Ref<engine::Transform>> additionalSearchTransforms;

    /// From the mover's start step: remembers the mover and, when enabled, makes the copies.
    void Initialise(Mover* mover);
    /// Searches the transform, or the mover's object when none is given.
    void InstantiateGlowMaterials(engine::Transform* searchTransform);
    /// From the mover's per-frame step, last: held means the mover is controlled.
    void Tick();

    static void RegisterType(engine::TypeBuilder<MoverGlow>& builder);

  private:
    engine::Ref<Mover> _mover;
};
