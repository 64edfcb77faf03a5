#pragma once
// SwapperMaterialChanger: shows a swapper block's state: active (its top or bottom magnet holds a
// powered point), idle, or dead (switched off by scene logic). Each change of state blends the target
// renderer to that state's material; becoming active plays the particles and the eyes-on clip, leaving
// an active state stops them and plays the eyes-off clip. The first frame always applies a material,
// silently; the state sounds start from the third frame, and never under the replay flag.

#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/reflect/enum_names.h"
#include "engine/reflect/type_builder.h"
#include "game/mechanisms/magnets/magnets_constants.h"

namespace engine {
class Animation;
class Material;
class ParticleSystem;
class Renderer;
}  // namespace engine
class Magnet;

class SwapperMaterialChanger : public engine::Behaviour {
  public:
    /// Stored by number.
    enum class SwapperState : std::int32_t {
        ActiveTop = 0,
        ActiveBottom = 1,
        Idle = 2,
        Dead = 3,
        Invalid = 4
    };

    static constexpr const char* EVENT_ACTIVE = "magnet_block_active";
    static constexpr const char* EVENT_INACTIVE = "magnet_block_inactive";
    static constexpr const char* ANIMATION_ON = "LightemEyesOn";
    static constexpr const char* ANIMATION_OFF = "LightemEyesOff";

    engine::Ref<engine::Renderer> targetRenderer;
    engine::Ref<engine::Material> materialActiveTop;
    engine::Ref<engine::Material> materialActiveBottom;
    engine::Ref<engine::Material> materialIdle;
    engine::Ref<engine::Material> materialDead;
    /// Optional.
    engine::Ref<engine::ParticleSystem> activeParticle;
    /// Optional; plays ANIMATION_ON and ANIMATION_OFF.
    engine::Ref<engine::Animation> activeAnimation;
    /// Seconds.
    float durationToActive = kSwapperDefaultDurationToActive;
    float durationToIdle = kSwapperDefaultDurationToIdle;
    float durationToDead = 0.0f;
    bool isDead = false;
    engine::Ref<Magnet> magnetTop;
    engine::Ref<Magnet> magnetBottom;

    void Update() override;

    /// For scene logic: marks the block dead or alive; under the replay flag it also shows the dead or
    /// idle material at once.
    void SetInactive(bool isInactive);

    /// The state its top and bottom magnets and isDead give now.
    SwapperState CurrentState() const;
    SwapperState previousState() const { return _previousState; }
    int frameCount() const { return _frameCount; }

    static void RegisterType(engine::TypeBuilder<SwapperMaterialChanger>& builder);

  private:
    /// The magnet exists, holds a point, is not a fuse magnet, and that point is powered.
    static bool IsOn(const Magnet* magnet);
    void Activate();
    void Deactivate();
    void Blend(engine::Material* material, float duration);

    int _frameCount = 0;
    SwapperState _previousState = SwapperState::Invalid;
};

template <>
struct engine::EnumNames<SwapperMaterialChanger::SwapperState> {
    static constexpr engine::EnumName values[] = {
        {"ActiveTop", 0}, {"ActiveBottom", 1}, {"Idle", 2}, {"Dead", 3}, {"Invalid", 4}};
};
