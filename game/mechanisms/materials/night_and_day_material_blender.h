#pragma once
// NightAndDayMaterialBlender: a renderer's look along a list of materials by a time value: time 1.25
// shows a quarter of the way from the second material to the third. The whole part picks the pair (at
// most the last pair), the fractional part the blend. Scene logic or animation events set the time; the
// next per-frame step shows it, and only a changed time is blended.
//
// It needs at least two materials and a time of 0 or more: otherwise the change is refused with an
// error line and the renderer keeps what it shows.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
class Material;
class MeshRenderer;
template <class T>
class TypeBuilder;
}  // namespace engine

class NightAndDayMaterialBlender : public engine::Behaviour {
  public:
    engine::Ref<engine::MeshRenderer> meshRenderer;
    std::vector<engine::Ref<engine::Material>> materials;

    void Update() override;
    /// The time the next per-frame step shows.
    void SetTime(float time) { _destTime = time; }
    float time() const { return _time; }

    static void RegisterType(engine::TypeBuilder<NightAndDayMaterialBlender>& builder);

  private:
    float _destTime = 0.0f;
    float _time = 0.0f;
};
