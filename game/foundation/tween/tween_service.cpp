/*
 * Starts, advances and watches tweens on transforms. The public move, rotate and scale methods
 * read nothing off the target: they pack their arguments into a TweenRequest and hand it to the
 * coroutine Run, which works out start and end values, claims a tween from the pool and then looks
 * at it step by step. Motion comes from Update, which advances the pool, so Run only polls
 * Complete() and progress() and posts sound. The camera blend uses neither the pool nor Update:
 * its own coroutine does the sampling.
 */
#include "game/foundation/tween/tween_service.h"

#include <cmath>
#include <utility>

#include "engine/camera/camera.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/quaternion.h"
#include "game/flow/boot/game_start.h"
#include "game/foundation/sound/audio_event_manager.h"
#include "game/foundation/util/camera_util.h"
#include "tavik-common/core/Console/d.h"

using engine::Quaternion;
using engine::Routine;
using engine::Transform;
using engine::Vector3;

namespace {

// fmod keeps the sign of its input, so negative results are lifted by one turn: 450 gives 90, and
// -90 stays -90 and becomes 270.
float Wrap360(float degrees) {
    const float wrapped = std::fmod(degrees, 360.0f);
    return wrapped < 0.0f ? wrapped + 360.0f : wrapped;
}

Vector3 Wrap360(Vector3 euler) {
    return {Wrap360(euler.x), Wrap360(euler.y), Wrap360(euler.z)};
}

/// Sound is posted only outside fast-forward, for a timed tween, for a named event on a live target.
engine::GameObject* SoundTarget(const TweenParameters& params, const std::string& name) {
    // Written as !(duration > 0) so that a NaN duration counts as untimed too, along with zero and
    // negative ones.
    if (GameStart::FASTFORWARD || !(params.duration > 0.0f) || name.empty()) return nullptr;
    Transform* target = params.target.Get();
    return target != nullptr ? target->gameObject() : nullptr;
}

}  // namespace

TweenService::TweenService() {
    // Only makes room for the pointers, so that filling the pool in Awake needs no reallocation;
    // the tweens themselves are made there.
    tweens.reserve(initSize);
}

void TweenService::Awake() {
    Service::Awake();
    // A pool that already holds tweens is left at its size. GetNextFreeTween can append to an
    // empty pool, so this may be the case before set-up.
    if (tweens.empty())
        for (std::int32_t i = 0; i < initSize; ++i) AddIdleTween();
}

void TweenService::OnDestroy() {
    Service::OnDestroy();
}

void TweenService::AddIdleTween() {
    // Each tween has its own heap allocation, so growth of the vector moves only the pointers. Run
    // relies on this, as it keeps a Tween* across its yields.
    tweens.push_back(std::make_unique<Tween>());
}

// Nothing reached from Advance may append to the pool, since growth would invalidate the iterators
// of this loop.
void TweenService::Update() {
    const float dt = engine::Time::deltaTime();
    for (const std::unique_ptr<Tween>& tween : tweens)
        if (!tween->Complete()) tween->Advance(dt);
}

Tween& TweenService::GetNextFreeTween() {
    // Every slot is looked at, not only the cursor's, so overlapping tweens reuse idle ones before the
    // pool grows.
    const std::size_t count = tweens.size();
    // With 50 tweens and the cursor at 48, the slots are tried in the order 48, 49, 0, 1 and so
    // on; if 0 is the first idle one, it is returned and the cursor becomes 1. An empty pool skips
    // the loop, so the modulo never divides by zero. Nothing here marks the tween as taken: it
    // counts as idle for as long as Complete() is true, so the caller should initialise it at
    // once.
    for (std::size_t step = 0; step < count; ++step) {
        const std::size_t index = (static_cast<std::size_t>(nextFreeMoveTweenIndex) + step) % count;
        if (tweens[index]->Complete()) {
            nextFreeMoveTweenIndex = static_cast<std::int32_t>((index + 1) % count);
            return *tweens[index];
        }
    }
    AddIdleTween();
    return *tweens.back();
}

void TweenService::PlayAudioStartEvent(const TweenParameters& params) {
    if (engine::GameObject* object = SoundTarget(params, params.audioStartEvent))
        AudioEventManager::PostEvent(params.audioStartEvent, object);
}

void TweenService::PlayAudioStopEvent(const TweenParameters& params) {
    if (engine::GameObject* object = SoundTarget(params, params.audioStopEvent))
        AudioEventManager::PostEvent(params.audioStopEvent, object);
}

void TweenService::UpdateAudioParameter(const TweenParameters& params, float progress) {
    if (engine::GameObject* object = SoundTarget(params, params.audioPositionParameter))
        AudioEventManager::PostRTPC(params.audioPositionParameter, progress, object);
}

// The parameters are taken by value because a coroutine copies them into its frame; references
// could dangle once the caller's arguments are gone. Each early exit comes before a tween is
// claimed, so a refused request leaves pool and sound untouched.
Routine TweenService::Run(engine::Ref<TweenService> service, TweenParameters params, TweenRequest request) {
    // This raw pointer is used only before the first yield. Later steps go through params.target
    // again, as the target may be destroyed in between.
    Transform* target = params.target.Get();
    if (target == nullptr) {
        D::Error("Tween", "The tween has no target: nothing moves. Set the target of the tween node",
                 service);
        co_return;
    }
    if (!service) co_return;
    // Only reports; the routine goes on, and SoundTarget keeps it silent as for a duration of 0.
    if (params.duration < 0.0f)
        D::Error("Tween", "The tween's duration", params.duration, "is negative; it jumps to its end",
                 target);

    // MoveToTransform and MoveInDirection set no type and depend on this default, since both
    // compute their ends in local space.
    Tween::Type type = Tween::Type::LocalTransform;
    Vector3 from;
    Vector3 to;
    float throughAngle = 0.0f;
    Vector3 axis;
    switch (request.request) {
        case Request::MoveFromTo:
            type = request.localSpace ? Tween::Type::LocalTransform : Tween::Type::Transform;
            from = request.a;
            to = request.b;
            break;
        case Request::MoveTo:
            type = request.localSpace ? Tween::Type::LocalTransform : Tween::Type::Transform;
            // The start must be read in the space the type writes, or the target would jump on the
            // first sample.
            from = request.localSpace ? target->localPosition() : target->position();
            to = request.a;
            break;
        case Request::MoveToTransform: {
            Transform* end = request.endTransform.Get();
            if (end == nullptr) {
                D::Error("Tween", "MoveToTransform has no end transform: nothing moves", target);
                co_return;
            }
            from = target->localPosition();
            Transform* parent = target->parent();
            // The end is converted once, so later movement of the end transform or the parent is
            // not taken into account. With an unrotated, unscaled parent at x = 10 and the end at
            // x = 12, the local end is x = 2. Without a parent, local and world positions are the
            // same.
            to = parent != nullptr ? parent->InverseTransformPoint(end->position()) : end->position();
            break;
        }
        case Request::MoveInDirection: {
            from = target->localPosition();
            Vector3 direction = request.a.normalized();
            if (Transform* parent = target->parent())
                direction = parent->InverseTransformDirection(direction);
            // The direction has unit length, so the amount alone sets the distance, counted in the
            // parent's units: under a parent scaled by 2, an amount of 3 covers 6 world units.
            to = from + direction * request.amount;
            break;
        }
        case Request::RotateFromTo:
            type = Tween::Type::RotateFromTo;
            from = request.a;
            to = request.b;
            break;
        case Request::RotateTo:
            type = Tween::Type::RotateFromTo;
            from = Wrap360(target->localEulerAngles());
            to = request.a;
            break;
        case Request::RotateAngleAxis:
            type = Tween::Type::RotateFromTo;
            from = Wrap360(target->localEulerAngles());
            // Multiplying on the left turns about an axis of the parent's space; on the right it
            // would be the target's own axis. Going through Euler angles drops whole turns, so 450
            // degrees ends where 90 does; RotateThroughAngleAxis passes the angle on undivided
            // instead.
            to = Wrap360(
                (Quaternion::AngleAxis(request.amount, request.a) * target->localRotation()).eulerAngles());
            break;
        case Request::RotateThroughAngleAxis:
            // from and to keep their defaults here; the angle and axis describe the whole turn.
            type = Tween::Type::RotateThroughAngleAxis;
            throughAngle = request.amount;
            axis = request.a;
            break;
        case Request::ScaleTo:
            type = Tween::Type::Scale;
            from = target->localScale();
            to = request.a;
            break;
        case Request::ScaleFromTo:
            type = Tween::Type::Scale;
            from = request.a;
            to = request.b;
            break;
    }

    Tween* tween = &service->GetNextFreeTween();
    tween->Initalise(type, target, from, to, params.duration, params.curve, throughAngle, axis);
    PlayAudioStartEvent(params);
    // Completion is tested before the first yield, so a tween that is complete straight after
    // Initalise ends the routine in the same step. The pass that finds it complete posts the stop
    // sound in place of a progress update.
    while (true) {
        // The pool goes with its service; a routine outliving it has nothing left to watch.
        if (!service) co_return;
        if (tween->Complete()) {
            PlayAudioStopEvent(params);
            co_return;
        }
        UpdateAudioParameter(params, tween->progress());
        co_yield nullptr;
    }
}

Routine TweenService::MoveFromTo(TweenParameters params, Vector3 from, Vector3 to, bool localSpace) {
    return Run(engine::Ref<TweenService>(this), std::move(params),
               TweenRequest::Of(Request::MoveFromTo, from, to, 0.0f, localSpace));
}

// The end goes into the request's first vector, where MoveFromTo puts its start; Run reads the
// start off the target.
Routine TweenService::MoveTo(TweenParameters params, Vector3 to, bool localSpace) {
    return Run(engine::Ref<TweenService>(this), std::move(params),
               TweenRequest::Of(Request::MoveTo, to, {}, 0.0f, localSpace));
}

Routine TweenService::MoveToTransform(TweenParameters params, Transform* endTransform) {
    return Run(engine::Ref<TweenService>(this), std::move(params),
               TweenRequest::Of(Request::MoveToTransform, {}, {}, 0.0f, false, endTransform));
}

// The localSpace flag stays false, but Run does not read it for this request.
Routine TweenService::MoveInDirection(TweenParameters params, Vector3 direction, float distance) {
    return Run(engine::Ref<TweenService>(this), std::move(params),
               TweenRequest::Of(Request::MoveInDirection, direction, {}, distance));
}

Routine TweenService::RotateFromTo(TweenParameters params, Vector3 from, Vector3 to) {
    return Run(engine::Ref<TweenService>(this), std::move(params),
               TweenRequest::Of(Request::RotateFromTo, from, to));
}

Routine TweenService::RotateTo(TweenParameters params, Vector3 to) {
    return Run(engine::Ref<TweenService>(this), std::move(params), TweenRequest::Of(Request::RotateTo, to));
}

// The axis travels as the request's first vector and the angle as its amount.
Routine TweenService::RotateAngleAxis(TweenParameters params, float angle, Vector3 axis) {
    return Run(engine::Ref<TweenService>(this), std::move(params),
               TweenRequest::Of(Request::RotateAngleAxis, axis, {}, angle));
}

Routine TweenService::RotateThroughAngleAxis(TweenParameters params, float angle, Vector3 axis) {
    return Run(engine::Ref<TweenService>(this), std::move(params),
               TweenRequest::Of(Request::RotateThroughAngleAxis, axis, {}, angle));
}

Routine TweenService::ScaleTo(TweenParameters params, Vector3 to) {
    return Run(engine::Ref<TweenService>(this), std::move(params), TweenRequest::Of(Request::ScaleTo, to));
}

Routine TweenService::ScaleFromTo(TweenParameters params, Vector3 from, Vector3 to) {
    return Run(engine::Ref<TweenService>(this), std::move(params),
               TweenRequest::Of(Request::ScaleFromTo, from, to));
}

namespace {

// Both matrices are captured in the first step, so later changes to the target camera are not
// followed. Each sample blends from that fixed start, not from the current matrix, which keeps the
// blend linear: 0.5 s into 2 s gives t = 0.25.
Routine BlendCamera(engine::Ref<engine::GameObject> targetCameraGO, float duration) {
    engine::Camera* gameCamera = CameraUtil::GetCamera();
    engine::GameObject* targetObject = targetCameraGO.Get();
    engine::Camera* targetCamera =
        targetObject != nullptr ? targetObject->GetComponent<engine::Camera>() : nullptr;
    if (gameCamera == nullptr || targetCamera == nullptr) co_return;
    const engine::Matrix4x4 start = gameCamera->projectionMatrix();
    const engine::Matrix4x4 end = targetCamera->projectionMatrix();
    engine::Ref<engine::Camera> camera(gameCamera);
    // Needed as its own case: with a duration of 0 the loop below would not run and the projection
    // would stay as it was.
    if (!(duration > 0.0f)) {
        gameCamera->SetProjectionMatrix(end);
        gameCamera->orthographic = false;
        co_return;
    }
    float elapsed = 0.0f;
    while (elapsed < duration) {
        engine::Camera* live = camera.Get();
        if (live == nullptr) co_return;
        // Time is added before sampling, and the clamp makes the last pass land on the end matrix:
        // with a duration of 1, 0.98 plus a frame of 0.05 gives 1.03, so t = 1. While scaled time
        // stands still, the routine keeps waiting.
        elapsed += engine::Time::deltaTime();
        const float t = engine::Mathf::Clamp01(elapsed / duration);
        live->SetProjectionMatrix(engine::Matrix4x4::Lerp(start, end, t));
        live->orthographic = false;
        co_yield nullptr;
    }
}

}  // namespace

// The object is wrapped in a Ref before the routine first runs, since it may be destroyed by then.
Routine TweenService::TweenCamera(engine::GameObject* targetCameraGO, float duration) {
    return BlendCamera(engine::Ref<engine::GameObject>(targetCameraGO), duration);
}
