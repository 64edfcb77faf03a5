#pragma once
// CanvasGroup: alpha and input flags for a whole subtree of UI. What a graphic or control gets is the
// effective value over the enabled groups on its object and its ancestors: alpha is their product,
// interactable and blocksRaycasts their AND. A group that ignores parent groups ends the walk upwards.
// Changing a value tells every UIBehaviour below (OnCanvasGroupChanged), so controls fade to their
// disabled state at once.

#include "engine/core/behaviour.h"

namespace engine {

class GameObject;
template <class T>
class TypeBuilder;

class CanvasGroup final : public Behaviour {
  public:
    float alpha() const { return _alpha; }
    /// Clamped to 0..1.
    void SetAlpha(float value);
    bool interactable() const { return _interactable; }
    void SetInteractable(bool value);
    bool blocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool value);
    bool ignoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value);

    /// The product of the alphas of the enabled groups at and above the object (1 with none).
    static float EffectiveAlpha(const GameObject* object);
    /// False when an enabled group at or above the object is not interactable.
    static bool AllowsInteraction(const GameObject* object);
    /// False when an enabled group at or above the object lets rays through.
    static bool AllowsRaycasts(const GameObject* object);

    void OnEnable() override { NotifyChanged(); }
    void OnDisable() override { NotifyChanged(); }

    static void RegisterType(TypeBuilder<CanvasGroup>& builder);

  private:
    void NotifyChanged();

    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

}  // namespace engine
