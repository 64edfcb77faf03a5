#pragma once
// DEPRECATED_DraggerGlobalAudio: mirrors one older dragger's sound state into global game parameters:
// its position while it is touched, and its speed while it moves (in the step its dragger audio
// measures speed in). It reads what the dragger audio computed last, which may be a frame old.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
template <class T>
class TypeBuilder;
}
class DEPRECATED_DraggerAudio;

class DEPRECATED_DraggerGlobalAudio : public engine::Behaviour {
  public:
    engine::Ref<DEPRECATED_DraggerAudio> draggerAudio;
    std::string positionParameter;
    std::string speedParameter;

    /// Names a missing dragger audio once; without one it sends nothing.
    void Start() override;
    void LateUpdate() override;
    void FixedUpdate() override;

    static void RegisterType(engine::TypeBuilder<DEPRECATED_DraggerGlobalAudio>& builder);

  private:
    void MirrorSpeed(const DEPRECATED_DraggerAudio& audio) const;
};
