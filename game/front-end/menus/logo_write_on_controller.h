#pragma once
// LogoWriteOnController: the title logo's write-on. At start it colours the logo's meshes, poses the
// write-on clip at its start and gives the title the current language's material. WriteOn plays the
// clip over logoDuration seconds of scaled time (its last pose is the last one before the end), then
// holds for textDuration seconds while the text shows.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/math/color.h"

namespace engine {
class Animation;
class Material;
class MeshRenderer;
template <class T>
class TypeBuilder;
}  // namespace engine

class LogoWriteOnController : public engine::Behaviour {
  public:
    static constexpr const char* COLOR_PROPERTY = "_ColorB";

    /// Seconds.
    float logoDuration = 17.0f;
    /// Seconds.
    float textDuration = 4.0f;
    /// Holds the write-on clip as its default clip.
    engine::Ref<engine::Animation> animationOutput;
    engine::Color logoColor;
    engine::Ref<engine::Material> titleLogo_en;
    engine::Ref<engine::Material> titleLogo_zh_cn;
    engine::Ref<engine::Material> titleLogo_zh_tw;
    engine::Ref<engine::MeshRenderer> titleMeshRenderer;

    void Start() override;
    /// Ends at once under the fast-forward flag.
    engine::Routine WriteOn();

    static void RegisterType(engine::TypeBuilder<LogoWriteOnController>& builder);

  private:
    void Sample(float time);
};
