#pragma once
// CryingSystem: the child cries when it is left far from its parent. After initialCryDelay seconds
// apart it plays one of its crying clips, then another after a pause; the longer it has been left (only
// time without a cry playing counts) the louder it cries and the shorter the pauses, both read from
// curves over timeToReachMaxCryVolume seconds. Coming back near stops a playing cry at once; the
// timers start again only once no cry plays. Draws come from the engine's seedable random source.

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/math/animation_curve.h"
#include "engine/reflect/type_builder.h"

class MotherChildCharacter;

class CryingSystem : public engine::Behaviour {
  public:
    /// Only its position is read; none: the child never cries.
    engine::Ref<MotherChildCharacter> parent;
    /// Each holds one crying clip. None: the child never cries.
    std::vector<engine::Ref<engine::AudioSource>> cryClips;
    engine::Ref<engine::AudioSource> currentCryClip;
    float screenSeparationToCry = 3.0f;
    float initialCryDelay = 3.0f;
    float timeToReachMaxCryVolume = 30.0f;
    engine::AnimationCurve cryVolumeCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    /// Seconds between cries, on average and either side of it.
    engine::AnimationCurve crySeparationAvg = engine::AnimationCurve::Linear(0.0f, 5.0f, 1.0f, 0.2f);
    engine::AnimationCurve crySeparationDev = engine::AnimationCurve::Linear(0.0f, 2.0f, 1.0f, 0.1f);

    void Update() override;

    float cryTime() const { return _cryTime; }
    float cryVolume() const { return _cryVolume; }
    float timeToNextCry() const { return _timeToNextCry; }

    static void RegisterType(engine::TypeBuilder<CryingSystem>& builder);

  private:
    /// Plays a clip other than the current one where there is a choice, and draws the next pause.
    void Cry(float t);

    float _cryTime = 0.0f;
    float _cryVolume = 0.0f;
    float _timeToNextCry = 0.0f;
};
