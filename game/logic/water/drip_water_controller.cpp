/*
 * Drives two water streams and their troughs from a door and a rotator. Each Update resets the
 * targets to rest, lets the door and the angle change them, and then moves the progress values and
 * troughs towards them by one step. Targets are thus worked out afresh each frame, while progress
 * and trough positions carry over. Start has to run first, because it collects the stream sections
 * and records the rest positions the targets are built on.
 */
#include "game/logic/water/drip_water_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/particle_system.h"
#include "game/mechanisms/mover/mover.h"

namespace GameLogic {

namespace {

void Children(const engine::Ref<engine::Transform>& parent,
              std::vector<engine::Ref<engine::Transform>>& out) {
    // Cleared before the null check, so a missing parent gives an empty list and not the stored
    // one.
    out.clear();
    if (!parent) return;
    out.reserve(parent->children().size());
    for (engine::Transform* child : parent->children()) out.emplace_back(child);
}

engine::Vector3 LocalPosition(const engine::Ref<engine::Transform>& t) {
    // The zero vector for a missing trough is never applied, since Update moves a trough only when
    // its reference is set.
    return t ? t->localPosition() : engine::Vector3();
}

}  // namespace

void DripWaterController::Start() {
    Children(stream1, stream1Sections);
    Children(stream2, stream2Sections);
    _stream1Progress = _stream1Dest = _stream2Progress = _stream2Dest = 0.0f;
    // The troughs' positions at this moment count as rest. Targets are offsets from them, so the
    // offset does not pile up over the frames.
    _stream1TroughStartPos = _stream1TroughDest = LocalPosition(stream1Trough);
    _stream2TroughStartPos = _stream2TroughDest = LocalPosition(stream2Trough);
}

void DripWaterController::Update() {
    _stream1TroughDest = _stream1TroughStartPos;
    _stream2TroughDest = _stream2TroughStartPos;
    _stream1Dest = 0.0f;
    _stream2Dest = 0.0f;

    // A displacement at or below the threshold counts as open, and without a door the water stays
    // off. The flag is rewritten here each frame, so a value set elsewhere lasts only until the
    // next Update.
    _waterEnabled = waterDoor && waterDoor->motionInfo.CurrentDisplacement <= kDoorOpenDisplacement;
    if (_waterEnabled && waterSourceRotator) {
        const float angle = waterSourceRotator->motionInfo.CurrentAngle;
        const engine::Vector3 offset = engine::Vector3::up * _troughOffset;
        // At most one stream is chosen: its trough sinks and the other rises by the same offset.
        // With an offset of 0.2 and both resting at height 1, they head for 0.8 and 1.2. At an
        // angle between the two bounds neither branch runs, so both streams run down and the
        // troughs return to rest.
        if (angle <= kStream1MaxAngle) {
            _stream1Dest = 1.0f;
            _stream1TroughDest = _stream1TroughStartPos - offset;
            _stream2TroughDest = _stream2TroughStartPos + offset;
        } else if (angle >= kStream2MinAngle) {
            _stream2Dest = 1.0f;
            _stream1TroughDest = _stream1TroughStartPos + offset;
            _stream2TroughDest = _stream2TroughStartPos - offset;
        }
    }

    // The same step serves progress and troughs, so _animSpeed is both progress per second and
    // local units per second. At speed 2 and a frame of 0.02 s the step is 0.04, and a stream
    // fills from 0 to 1 in 25 frames.
    const float step = _animSpeed * engine::Time::deltaTime();
    _stream1Progress = engine::Mathf::MoveTowards(_stream1Progress, _stream1Dest, step);
    _stream2Progress = engine::Mathf::MoveTowards(_stream2Progress, _stream2Dest, step);
    if (stream1Trough)
        stream1Trough->SetLocalPosition(
            engine::Vector3::MoveTowards(stream1Trough->localPosition(), _stream1TroughDest, step));
    if (stream2Trough)
        stream2Trough->SetLocalPosition(
            engine::Vector3::MoveTowards(stream2Trough->localPosition(), _stream2TroughDest, step));

    for (const engine::Ref<engine::ParticleSystem>& particles : waterParticles) {
        if (!particles) continue;
        // Follows the door alone, so the particles play even at an angle where neither stream
        // runs.
        if (_waterEnabled)
            particles->Play();
        else
            // Live particles finish; the children keep their own state.
            particles->Stop(false, engine::ParticleSystemStopBehavior::StopEmitting);
    }

    // Uses the eased progress and not the target, so a stream shrinks away gradually after the
    // door closes.
    ShowStream(stream1Sections, _stream1Progress);
    ShowStream(stream2Sections, _stream2Progress);
}

void DripWaterController::ShowStream(const std::vector<engine::Ref<engine::Transform>>& sections,
                                     float progress) {
    for (const engine::Ref<engine::Transform>& section : sections) {
        if (!section) continue;
        // A hidden section keeps its last scale, which is set again once progress rises above the
        // threshold.
        if (progress <= kHiddenProgress) {
            section->gameObject()->SetActive(false);
            continue;
        }
        section->gameObject()->SetActive(true);
        engine::Vector3 scale = section->localScale();
        // Only z follows the progress, and it is set outright: a progress of 0.5 gives half of
        // kFullDepth whatever the scale was before.
        scale.z = progress * kFullDepth;
        section->SetLocalScale(scale);
    }
}

void DripWaterController::RegisterType(engine::TypeBuilder<DripWaterController>& builder) {
    // Run-time state is registered beside the settings, but Start overwrites the section lists,
    // progress values, targets and rest positions, so stored values for these do not outlast it.
    builder.Field("stream1", &DripWaterController::stream1)
        .Field("stream1Trough", &DripWaterController::stream1Trough)
        .Field("stream2", &DripWaterController::stream2)
        .Field("stream2Trough", &DripWaterController::stream2Trough)
        .Field("stream1Sections", &DripWaterController::stream1Sections)
        .Field("stream2Sections", &DripWaterController::stream2Sections)
        .Field("waterSourceRotator", &DripWaterController::waterSourceRotator)
        .Field("waterDoor", &DripWaterController::waterDoor)
        .Field("_stream1Progress", &DripWaterController::_stream1Progress)
        .Field("_stream1Dest", &DripWaterController::_stream1Dest)
        .Field("_stream2Progress", &DripWaterController::_stream2Progress)
        .Field("_stream2Dest", &DripWaterController::_stream2Dest)
        .Field("_animSpeed", &DripWaterController::_animSpeed)
        .Field("_troughOffset", &DripWaterController::_troughOffset)
        .Field("_waterEnabled", &DripWaterController::_waterEnabled)
        .Field("waterParticles", &DripWaterController::waterParticles)
        .Field("_stream1TroughStartPos", &DripWaterController::_stream1TroughStartPos)
        .Field("_stream1TroughDest", &DripWaterController::_stream1TroughDest)
        .Field("_stream2TroughStartPos", &DripWaterController::_stream2TroughStartPos)
        .Field("_stream2TroughDest", &DripWaterController::_stream2TroughDest)
        .Method("EnableWater", &DripWaterController::EnableWater)
        .Method("DisableWater", &DripWaterController::DisableWater);
}

}  // namespace GameLogic
