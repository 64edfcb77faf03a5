#pragma once
// TweenService: the scene service that moves, rotates and scales transforms along authored curves (the
// logic graphs' tween nodes), and blends the game camera's projection toward another camera's.
//
// A pool of tweens, made at set-up, does the sampling in the service's per-frame step; each routine
// takes a free tween, watches it, and posts the tween's start and stop sounds and its progress game
// parameter on the target's object. Under GameStart::FASTFORWARD, or with a duration of 0, a move,
// rotate or scale routine puts its target at the end and ends within its first step, silently.
//
// A routine stopped early leaves its tween running to the end, without the stop sound. Two tweens on
// one target both write every frame; the later one in the pool wins.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "game/foundation/tween/tween.h"
#include "game/foundation/tween/tween_parameters.h"
#include "tavik-common/core/General/service.h"

class TweenService : public Service<TweenService> {
  public:
    /// Tweens made at set-up: more than a scene runs at once, so starting a tween finds a free one.
    static constexpr std::int32_t initSize = 50;

    TweenService();

    /// The pool, in the order tweens are advanced. It only grows; a tween's address never changes.
    std::vector<std::unique_ptr<Tween>> tweens;
    /// Where the search for a free tween starts.
    std::int32_t nextFreeMoveTweenIndex = 0;

    void Awake() override;
    void OnDestroy() override;
    /// Advances every running tween, in pool order.
    void Update() override;

    /// The first idle tween from the cursor on (wrapping), after which the cursor then points; with every
    /// tween busy a new one is appended and the cursor stays.
    Tween& GetNextFreeTween();

    engine::Routine MoveFromTo(TweenParameters params, engine::Vector3 from, engine::Vector3 to,
                               bool localSpace);
    engine::Routine MoveTo(TweenParameters params, engine::Vector3 to, bool localSpace);
    /// To the end transform's world position at the start, in the target's parent space.
    engine::Routine MoveToTransform(TweenParameters params, engine::Transform* endTransform);
    /// `distance` along the normalised direction, turned into the parent's space (scale ignored).
    engine::Routine MoveInDirection(TweenParameters params, engine::Vector3 direction, float distance);
    /// Between two sets of Euler angles, by the shorter arc.
    engine::Routine RotateFromTo(TweenParameters params, engine::Vector3 from, engine::Vector3 to);
    engine::Routine RotateTo(TweenParameters params, engine::Vector3 to);
    /// To the current rotation turned by `angle` degrees about `axis` (parent space), by the shorter arc.
    engine::Routine RotateAngleAxis(TweenParameters params, float angle, engine::Vector3 axis);
    /// Turns through `angle` degrees about `axis` (parent space), the whole way, however far.
    engine::Routine RotateThroughAngleAxis(TweenParameters params, float angle, engine::Vector3 axis);
    engine::Routine ScaleTo(TweenParameters params, engine::Vector3 to);
    engine::Routine ScaleFromTo(TweenParameters params, engine::Vector3 from, engine::Vector3 to);
    /// Blends the game camera's projection to the target camera's over `duration` scaled seconds and marks
    /// the game camera not orthographic; ignores the fast-forward flag and makes no sound. A duration of 0
    /// or less gives the end matrix at once. Does nothing when either camera is missing.
    engine::Routine TweenCamera(engine::GameObject* targetCameraGO, float duration);

    static void PlayAudioStartEvent(const TweenParameters& params);
    static void PlayAudioStopEvent(const TweenParameters& params);
    static void UpdateAudioParameter(const TweenParameters& params, float progress);

  private:
    enum class Request {
        MoveFromTo,
        MoveTo,
        MoveToTransform,
        MoveInDirection,
        RotateFromTo,
        RotateTo,
        RotateAngleAxis,
        RotateThroughAngleAxis,
        ScaleTo,
        ScaleFromTo
    };
    /// What a routine was asked; the values are read off the target in the routine's first step.
    struct TweenRequest {
        Request request = Request::MoveTo;
        engine::Vector3 a;
        engine::Vector3 b;
        float amount = 0.0f;
        bool localSpace = false;
        engine::Ref<engine::Transform> endTransform;

        static TweenRequest Of(Request request, engine::Vector3 a = {}, engine::Vector3 b = {},
                               float amount = 0.0f, bool localSpace = false,
                               engine::Transform* endTransform = nullptr) {
            return {request, a, b, amount, localSpace, engine::Ref<engine::Transform>(endTransform)};
        }
    };

    /// Static, so a routine started after its service is gone holds no dangling `this`.
    static engine::Routine Run(engine::Ref<TweenService> service, TweenParameters params,
                               TweenRequest request);
    void AddIdleTween();
};
