/*
 * Each tick compares the squared distance to the parent with the squared threshold. A cry that is
 * playing is stopped when near and otherwise left alone. In silence, distance advances the timers
 * until Cry is due, and nearness zeroes them.
 */
#include "game/characters/crying_system.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/math/random.h"
#include "game/characters/mother_child_character.h"

void CryingSystem::Update() {
    const MotherChildCharacter* parentCharacter = parent.Get();
    if (parentCharacter == nullptr) return;
    const float d2 = (parentCharacter->transform()->position() - transform()->position()).sqrMagnitude();
    const float near2 = screenSeparationToCry * screenSeparationToCry;
    if (engine::AudioSource* playing = currentCryClip.Get(); playing != nullptr && playing->isPlaying()) {
        if (d2 <= near2) playing->Stop();
        return;
    }
    if (d2 > near2) {
        const float dt = engine::Time::deltaTime();
        _cryTime += dt;
        if (_cryTime > initialCryDelay) {
            // With the default settings, 18 seconds apart give t = (18 - 3) / 30 = 0.5 and so a
            // volume of 0.5.
            const float t = engine::Mathf::Clamp01((_cryTime - initialCryDelay) / timeToReachMaxCryVolume);
            _cryVolume = cryVolumeCurve.Evaluate(t);
            // The countdown starts at zero, so the first cry comes on the first tick past the
            // delay.
            _timeToNextCry -= dt;
            if (_timeToNextCry <= 0.0f) Cry(t);
        }
        return;
    }
    _cryTime = 0.0f;
    _cryVolume = 0.0f;
    _timeToNextCry = 0.0f;
}

void CryingSystem::Cry(float t) {
    const int count = static_cast<int>(cryClips.size());
    // No clips: nothing to play, and the pause is not drawn either, so no draws are spent.
    if (count == 0) return;
    // The upper bound count - 1 is excluded: the last clip only ever plays as the follower of the one
    // before it, when that one would repeat.
    int index = engine::Random::Range(0, count - 1);
    // With three clips the draw is 0 or 1, and a repeated 1 moves on to 2. A single clip wraps to
    // itself and repeats.
    if (cryClips[static_cast<std::size_t>(index)] == currentCryClip) index = (index + 1) % count;
    engine::AudioSource* clip = cryClips[static_cast<std::size_t>(index)].Get();
    if (clip != nullptr) {
        clip->volume = _cryVolume;
        clip->Play();
    }
    currentCryClip = clip;
    const float r = engine::Random::value();
    // The draw is stretched to the range -1 to 1 and scaled by the deviation. At t = 0.5 the
    // default curves give 2.6 plus or minus 1.05 seconds.
    _timeToNextCry = (r - 0.5f) * 2.0f * crySeparationDev.Evaluate(t) + crySeparationAvg.Evaluate(t);
}

void CryingSystem::RegisterType(engine::TypeBuilder<CryingSystem>& builder) {
    builder.Field("parent", &CryingSystem::parent)
        .Field("cryClips", &CryingSystem::cryClips)
        .Field("currentCryClip", &CryingSystem::currentCryClip)
        .Field("screenSeparationToCry", &CryingSystem::screenSeparationToCry)
        .Field("initialCryDelay", &CryingSystem::initialCryDelay)
        .Field("timeToReachMaxCryVolume", &CryingSystem::timeToReachMaxCryVolume)
        .Field("cryVolumeCurve", &CryingSystem::cryVolumeCurve)
        .Field("crySeparationAvg", &CryingSystem::crySeparationAvg)
        .Field("crySeparationDev", &CryingSystem::crySeparationDev);
}
