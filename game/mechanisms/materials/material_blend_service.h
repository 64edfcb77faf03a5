#pragma once
// MaterialBlendService: the scene service that runs timed material blends, one per renderer, in 64
// fixed slots, and the blend of two materials into a third that every material blender uses.
//
// A timed blend moves a renderer's own material (its per-renderer instance) from what it showed when
// the blend began toward a target material, on scaled game time, so blends hold while the time scale
// is 0. A request for a renderer whose blend still runs re-targets that slot: it starts from the old
// target at the mirrored progress, so sending a blend back where it came from with the same duration
// continues without a jump (a third target, or a shorter duration, jumps; that is the design).
//
// The slots and their start materials are made once, at the start step or at the first request if one
// comes earlier; nothing allocates while blending. A blend that finishes (at once for a duration of 0
// or less) gives its slot back in the same call. With all 64 slots running, a new renderer's request is
// refused with an error line and answered with an index outside 0..63, which reads as finished.

#include <array>
#include <cstddef>

#include "engine/core/object.h"
#include "tavik-common/core/General/service.h"

namespace engine {
class Material;
class Renderer;
}  // namespace engine

class MaterialBlendService : public Service<MaterialBlendService> {
  public:
    static constexpr int MAX_NUM_BLENDERS = 64;
    /// What a refused request answers: outside 0..63, so it reads as finished.
    static constexpr int kNoBlendOperation = -1;

    static constexpr const char* SHADER_NAME = "Varrow/Uber";
    static constexpr const char* SHADER_KEYWORD_TEXTURE_FEATURE = "TEXTURE_ON";
    static constexpr const char* SHADER_PARAMETER_MAIN_TEXTURE = "_MainTex";
    static constexpr const char* SHADER_PARAMETER_LERP_TEXTURE = "_MainTexLerpTex";
    /// 0 shows "_MainTex", 1 shows "_MainTexLerpTex".
    static constexpr const char* SHADER_PARAMETER_TEXTURE_BLEND_FACTOR = "_MainTexLerpValue";
    static constexpr const char* SHADER_KEYWORD_GLOW_FEATURE = "GLOW_ON";
    static constexpr const char* SHADER_PARAMETER_GLOW_MASK = "_GlowMask";
    static constexpr const char* SHADER_PARAMETER_GLOW_MASK_LERP = "_GlowMaskLerp";
    /// 0 shows "_GlowMask", 1 shows "_GlowMaskLerp".
    static constexpr const char* SHADER_PARAMETER_GLOW_MASK_BLEND_FACTOR = "_GlowMaskLerpValue";

    /// One timed blend.
    class BlendOperation {
      public:
        bool hasFinished = true;
        /// Game seconds.
        float timeStart = 0.0f;
        float duration = 0.0f;
        engine::Ref<engine::Renderer> renderer;
        /// Owned by the slot, made once; each blend's start state is copied into it.
        engine::Ref<engine::Material> startMaterial;
        /// The caller's target; not owned.
        engine::Ref<engine::Material> endMaterial;
    };

    /// The registered service; when none is registered, the scene's service, which is registered.
    /// Empty only when the scene has none.
    static engine::Ref<MaterialBlendService> Instance() { return LiveOrFoundInstance(); }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// Starts (or re-targets) the blend of the renderer's own material into endMaterial over duration
    /// seconds; returns the slot. A missing renderer, material or free slot is an error line and
    /// kNoBlendOperation.
    int BlendMaterial(engine::Renderer* targetRenderer, engine::Material* endMaterial, float duration);
    /// True for an index outside 0..63 or a finished slot.
    bool HasBlendOperationFinished(int blendOperationIndex) const;

    /// The renderer's own material becomes the blend of the two at t.
    static void BlendMaterial(engine::Renderer* renderer, const engine::Material* startMaterial,
                              const engine::Material* endMaterial, float t);
    /// Every colour and float of the destination between start and end at t; with "TEXTURE_ON" on both,
    /// the main texture cross-fades from the start's to the end's (factor t, unclamped), and likewise the
    /// glow mask with "GLOW_ON".
    static void BlendMaterial(engine::Material* destinationMaterial, const engine::Material* startMaterial,
                              const engine::Material* endMaterial, float t);
    /// The origin's texture of one name, with its offset and scale, becomes the target's of the other.
    static void ReplaceTexture(engine::Material& targetMaterial, const char* targetTexture,
                               const engine::Material& originMaterial, const char* originTexture);

    const BlendOperation& blendOperation(int index) const;
    /// Renderers with a blend in progress (the entries of the renderer-to-slot table).
    int runningCount() const { return _dictionaryCount; }

  private:
    struct RendererSlot {
        engine::Ref<engine::Renderer> renderer;
        int slot = 0;
    };

    /// The 64 start materials, once.
    void MakeSlots();
    void SetUpSlot(int index, engine::Renderer& renderer, engine::Material& ownMaterial,
                   engine::Material* endMaterial, float duration);
    /// One step of a running slot; true when that finished it.
    bool Advance(BlendOperation& operation);
    int FindSlotOf(const engine::Renderer* renderer) const;
    int FirstFreeSlot() const;
    void Forget(int slot);

    std::array<BlendOperation, MAX_NUM_BLENDERS> _blenders;
    /// Renderer to slot of the blends in progress, the first _dictionaryCount entries; a fixed table, so
    /// a request never allocates.
    std::array<RendererSlot, MAX_NUM_BLENDERS> _blenderDictionary;
    int _dictionaryCount = 0;
    bool _slotsMade = false;
};
