#pragma once
// TransformSwapper: shows one of several transforms at onPosition and parks the others at
// offPosition x (i + 1). Each time its mover passes a displacement of 0.99 it shows a random other one,
// once per pass: the next swap waits until the mover has come back below. With fewer than two
// transforms there is nothing to swap to, so a pass changes nothing (and with none nothing is shown).

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/math/vector3.h"

namespace engine {
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine
class Mover;

class TransformSwapper : public engine::Behaviour {
  public:
    /// Displacement above which the mover counts as at its end.
    static constexpr float kActiveDisplacement = 0.99f;

    engine::Ref<Mover> mover;
    std::vector<engine::Ref<engine::Transform>> transforms;
    engine::Vector3 onPosition{0.0f, 0.0f, 0.0f};
    engine::Vector3 offPosition{20.0f, 0.0f, 20.0f};
    /// Editor control; the running game never reads it.
    bool arrangeTransformsButton = false;

    void Start() override;
    void Update() override;

    /// Shows transform `index` and parks the others; an index outside the list parks them all.
    void SetCurrentTransform(int index);
    /// The editor's layout of the transforms; nothing at run time.
    void ArrangeTransforms() {}

    /// The index shown last; -1 before the first.
    int lastIndex() const { return _lastIndex; }

    static void RegisterType(engine::TypeBuilder<TransformSwapper>& builder);

  private:
    bool _swapped = false;
    int _lastIndex = -1;
};
