/*
 * Runs a symmetric figure that is either drawn by touch or replayed from a stored line. Both uses
 * share one line of points, lineHistory: touches add to it as polar movements and a lifted finger
 * shortens it again, while a replay moves displayStartLength along it. UpdateLines turns the line
 * into a visible window and a tip, hands the window to the pens and keeps the tip for
 * UpdateFollowers, so it has to run first. Start must have built the followers, pens and first
 * points before the frame methods run. On completion the line goes into a static map shared by the
 * controllers, which is written to disk only on request.
 */
#include "game/front-end/mandala/mandala_controller.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/io/application.h"
#include "engine/math/clock.h"
#include "engine/math/quaternion.h"
#include "engine/math/random.h"
#include "engine/physics/sphere_collider.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/scene/instantiate.h"
#include "game/flow/boot/game_start.h"
#include "game/flow/level/game_flow_service.h"
#include "game/flow/map/level_map.h"
#include "game/flow/map/scene_list.h"
#include "game/foundation/input/game_touch.h"
#include "game/foundation/input/proxy_touch_driver.h"
#include "game/foundation/services/interface_collector_service.h"
#include "game/foundation/sound/audio_event_manager.h"
#include "game/foundation/util/date_time_util.h"
#include "game/front-end/mandala/mandala_follower.h"
#include "game/front-end/mandala/mandala_layout.h"
#include "game/front-end/mandala/mandala_pen.h"
#include "game/front-end/mandala/mandala_serializer.h"
#include "game/front-end/mandala/mandala_symbol.h"
#include "game/front-end/photo/camera_menu_controller.h"
#include "game/logic/bookmark.h"
#include "game/logic/sequencer_service.h"
#include "game/world/camera/camera_service.h"

// The map is built on the first call, and the same initialiser registers the reset hook, so the
// hook is registered once. The hook asks for the map again when it runs because the static does
// not exist yet while the initialiser is running.
MandalaController::SavedMandalas& MandalaController::GetSavedMandalas() {
    static SavedMandalas saved = [] {
        engine::Engine::AddResetHook([] { GetSavedMandalas().Clear(); });
        return SavedMandalas();
    }();
    return saved;
}

// StoreLine changes only the map in memory; its entries reach the disk when this passes the whole
// map to the serializer.
void MandalaController::SaveMandalasToDisk() {
    MandalaSerializer::SaveAllMandalas(GetSavedMandalas());
}

void MandalaController::LoadMandalasFromDisk() {
    MandalaSerializer::LoadAllMandalas(GetSavedMandalas());
}

namespace {

using engine::Vector3;

float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

}  // namespace

void MandalaController::Start() {
    engine::Transform* own = transform();
    // With no parent set, the figure hangs directly on this object. The SameAs checks below tell
    // this case from a separate parent.
    if (!mandalaParent) mandalaParent = own;
    _prevInputPoint = {};
    _tipInputPoint = {};
    _behindTipInputPoint = {};
    displayScale = 1.0f;
    _inputPolar = PolarCoordinates(initialFollowDistance, 0.0f);

    if (layout) {
        // A layout replaces whatever figure the old parent held. When the parent is this object's
        // own transform it must be spared, since destroying it would take the controller along.
        if (!mandalaParent.SameAs(engine::Ref<engine::Transform>(own)))
            engine::Object::Destroy(mandalaParent->gameObject());
        auto* parentObject = engine::GameObject::Create("MandalaParent");
        parentObject->transform()->SetParent(own, false);
        parentObject->transform()->SetLocalPosition(Vector3::zero);
        parentObject->transform()->SetLocalRotation(engine::Quaternion::identity);
        mandalaParent = parentObject->transform();
        for (const MandalaLayout::PointDefinition& definition : layout->points) {
            if (!definition.prefabToSpawn) continue;
            engine::GameObject* copy =
                engine::Instantiate(definition.prefabToSpawn.Get(), mandalaParent.Get());
            copy->transform()->SetLocalRotation(engine::Quaternion::identity);
            // The layouts are assigned before the set-up loops below, because SetUpPen and
            // GroupKaleidoscopeFollowers read them.
            if (auto* follower = copy->GetComponent<MandalaFollower>())
                follower->layout = definition.follower;
            if (auto* pen = copy->GetComponent<MandalaPen>()) pen->layout = definition.pen;
        }
    }
    // This matters for a separate parent that came without a layout: it is brought under this
    // object and centred. The object's own transform is skipped because it cannot be its own
    // parent.
    if (!mandalaParent.SameAs(engine::Ref<engine::Transform>(own))) {
        mandalaParent->SetParent(own, false);
        mandalaParent->SetLocalPosition(Vector3::zero);
    }

    // Symmetries are spawned before the two lists below are collected, so that followers and pens
    // added by these calls are in the lists too.
    for (MandalaSymbol* symbol : gameObject()->GetComponentsInChildren<MandalaSymbol>(true))
        symbol->SpawnSymmetries();
    for (MandalaFollower* follower : gameObject()->GetComponentsInChildren<MandalaFollower>(true)) {
        follower->InitWithController(this);
        follower->SpawnSymmetries();
    }
    _followers = gameObject()->GetComponentsInChildren<MandalaFollower>(true);
    _pens = gameObject()->GetComponentsInChildren<MandalaPen>(true);
    for (MandalaPen* pen : _pens) SetUpPen(pen);
    // This has to wait until _followers and _pens are filled, because the back copies are
    // recognised by not being in those lists.
    if (layout && layout->threeDeeParams.useBackProjection) SpawnBackProjection();

    if (usage == Usage::Display) {
        MandalaInputHistory saved;
        if (GetSavedMandalas().TryGetValue(mandalaName, saved)) lineHistory = std::move(saved);
        // Generated points go into this controller's own line, never into a saved entry.
        if (lineHistory.points.empty()) GenerateHistory();
        const float last = lineHistory.lastPoint().lineLength;
        // The start is drawn from the middle of the line; the bounds are ordered and kept on the line,
        // so a line shorter than two visible lengths (or an empty one) still gives a length on it.
        const float low =
            std::clamp(std::min(visibleLength, last - visibleLength), 0.0f, std::max(last, 0.0f));
        const float high =
            std::clamp(std::max(visibleLength, last - visibleLength), 0.0f, std::max(last, 0.0f));
        // With a line of 10 and a visible length of 2 the start falls between 2 and 8. With a line
        // of 3 the bounds swap to 1 and 2, and with a line of 1 they are clamped to 0 and 1.
        displayStartLength = engine::Random::Range(low, high);
        // At speed 0 Update skips DisplayStep, so the figure stands still until a speed is set, as
        // RunPlayMandala does.
        if (!playOnStart) displaySpeed = 0.0f;
    } else {
        // Points that came in with the registered field are dropped. The line then gets one
        // starting point, so CreateStep and UpdateLines have a point to read before the first
        // touch.
        lineHistory.points.clear();
        // Room for 512 points up front spares the vector from reallocating during a drawing of
        // ordinary length.
        lineHistory.points.reserve(512);
        MandalaInputPoint first;
        SetPointFromInputPosition(first, Vector3::up * initialFollowDistance);
        lineHistory.AddPoint(first);
        // A drawn mandala is saved under its level's name; with no level found the scene's name stays.
        if (std::string level = FindLevelName(); !level.empty()) mandalaName = std::move(level);
    }
    // UpdateFollowers reads the tip points and _tipParam that UpdateLines sets, so the order of
    // these two calls matters.
    UpdateLines();
    UpdateFollowers();
    if (layout && layout->fourDeeParams.animationMode == MandalaLayout::FourDeeAnimationMode::KALEIDOSCOPE)
        GroupKaleidoscopeFollowers();
}

// Looks up the active scene's path in the level map. An empty result covers a missing service,
// map, scene or entry alike, and Start then leaves mandalaName as it was.
std::string MandalaController::FindLevelName() {
    const engine::Ref<GameFlowService> flow = GameFlowService::Instance();
    const engine::Scene* scene = engine::SceneManager::GetActiveScene();
    if (!flow || !flow->levelMap || scene == nullptr) return {};
    const SceneList* level = flow->levelMap->GetSceneListForPath(scene->path);
    return level != nullptr ? level->name : std::string();
}

namespace {

// Compares addresses, not contents, so two copies of the same prefab count as different followers.
bool Contains(const std::vector<MandalaFollower*>& list, const MandalaFollower* follower) {
    return std::find(list.begin(), list.end(), follower) != list.end();
}

bool Contains(const std::vector<MandalaPen*>& list, const MandalaPen* pen) {
    return std::find(list.begin(), list.end(), pen) != list.end();
}

/// A child of `parent` at its origin, unturned.
engine::Transform* MakeChild(const char* name, engine::Transform* parent) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->transform()->SetParent(parent, false);
    object->transform()->SetLocalPosition(Vector3::zero);
    object->transform()->SetLocalRotation(engine::Quaternion::identity);
    return object->transform();
}

}  // namespace

// Builds a second copy of the layout's figure under its own parent. Front and back components all
// sit below this object, so the searches find both, and whatever is not in _followers or _pens is
// taken as belonging to the back.
void MandalaController::SpawnBackProjection() {
    mandalaParentBackProjection = MakeChild("MandalaParent_BackProjections", transform());
    for (const MandalaLayout::PointDefinition& definition : layout->points) {
        if (!definition.prefabToSpawn) continue;
        engine::GameObject* copy =
            engine::Instantiate(definition.prefabToSpawn.Get(), mandalaParentBackProjection.Get());
        copy->name += "_BackProjection";
        copy->transform()->SetLocalRotation(engine::Quaternion::identity);
        if (auto* follower = copy->GetComponent<MandalaFollower>()) follower->layout = definition.follower;
        if (auto* pen = copy->GetComponent<MandalaPen>()) pen->layout = definition.pen;
    }
    // Front followers are skipped here because Start has already initialised them; a second
    // SpawnSymmetries call would multiply them again.
    for (MandalaFollower* follower : gameObject()->GetComponentsInChildren<MandalaFollower>(true)) {
        if (Contains(_followers, follower)) continue;
        follower->InitWithController(this);
        follower->SpawnSymmetries();
    }
    _followersBackThreeDee.clear();
    // The search is repeated after the loop above so that followers added by SpawnSymmetries are
    // collected as well.
    for (MandalaFollower* follower : gameObject()->GetComponentsInChildren<MandalaFollower>(true))
        if (!Contains(_followers, follower)) _followersBackThreeDee.push_back(follower);
    _pensBackThreeDee.clear();
    for (MandalaPen* pen : gameObject()->GetComponentsInChildren<MandalaPen>(true)) {
        if (Contains(_pens, pen)) continue;
        _pensBackThreeDee.push_back(pen);
        // Back pens take the same _lineMaterial as the front pens, so one colour change on it
        // tints both.
        SetUpPen(pen);
        // The back copy stays hidden until the figure turns three-dimensional.
        if (pen->lineRenderer) pen->lineRenderer->gameObject()->SetActive(false);
    }
}

// Splits the front figure by the sign of each follower's angleRatio, so that AnimateFourDee can
// turn the halves against each other by rotating just two transforms. A ratio of 0 goes with the
// normal half. The back copy is left where it is.
void MandalaController::GroupKaleidoscopeFollowers() {
    engine::Transform* parent = mandalaParent.Get();
    _normalFollowerGroup = MakeChild("NormalFollowers", parent);
    _mirroredFollowerGroup = MakeChild("MirroredFollowers", parent);
    const auto groupFor = [this](float angleRatio) {
        return angleRatio >= 0.0f ? _normalFollowerGroup.Get() : _mirroredFollowerGroup.Get();
    };
    for (MandalaFollower* follower : _followers)
        follower->transform()->SetParent(groupFor(follower->layout.angleRatio), true);
    for (MandalaPen* pen : _pens) {
        // A line has to turn with the follower that draws it, so the renderer joins that
        // follower's group. Pens without a follower or a renderer are left in place.
        const MandalaFollower* follower = pen->mandalaFollower.Get();
        if (follower == nullptr || !pen->lineRenderer) continue;
        pen->lineRenderer->transform()->SetParent(groupFor(follower->layout.angleRatio), true);
    }
}

// Keeps two clocks: the absolute one adds up frame time, and the other is the eased time that sets
// the rotation. Without a kaleidoscope curve of positive duration the two are equal.
void MandalaController::AnimateFourDee() {
    const float absolute = mandalaAnimationAbsoluteElapsedTime;
    mandalaAnimationElapsedTime = absolute;
    const MandalaLayout* figure = layout.Get();
    const bool kaleidoscope = figure != nullptr && figure->fourDeeParams.animationMode ==
                                                       MandalaLayout::FourDeeAnimationMode::KALEIDOSCOPE;
    if (kaleidoscope && figure->fourDeeParams.kaleidoscopeAnimationCurveDuration > 0.0f) {
        // The clamp holds the curve at its end value once the duration has passed. The curve
        // scales the elapsed time: with a duration of 4, an absolute time of 2 and a curve value
        // of 0.5 at the halfway mark, the eased time is 1.
        const float eased = figure->fourDeeParams.kaleidoscopeAnimationCurve.Evaluate(
            Clamp01(absolute / figure->fourDeeParams.kaleidoscopeAnimationCurveDuration));
        mandalaAnimationElapsedTime = eased * absolute;
    }
    // The clock advances after it has been read, so the first frame after a reset shows no turn.
    // It also stands before the early return, so time runs on when there are no groups to rotate.
    mandalaAnimationAbsoluteElapsedTime += engine::Time::deltaTime();
    if (!_normalFollowerGroup || !_mirroredFollowerGroup || figure == nullptr) return;
    // A period of 0 has no turn to make; the groups stay where they are rather than go to NaN.
    const float period = figure->fourDeeParams.animationPeriod;
    if (period == 0.0f) return;
    // An eased time of 1 with a period of 12 gives 30 degrees: the normal group turns to -30 and
    // the mirrored group to 30. The angle is computed from the total time each frame, so rounding
    // errors do not add up.
    const float degrees = mandalaAnimationElapsedTime / period * 360.0f;
    _normalFollowerGroup->SetLocalRotation(engine::Quaternion::AngleAxis(-degrees, Vector3::forward));
    _mirroredFollowerGroup->SetLocalRotation(engine::Quaternion::AngleAxis(degrees, Vector3::forward));
}

void MandalaController::OnEnable() {
    if (InterfaceCollectorService::IsValid())
        InterfaceCollectorService::Instance()->RegisterInterface<ITouchDriver>(this);
}

// Used for front and back pens alike. The pen's layout must be assigned beforehand, since it
// decides whether the touch proxy is added.
void MandalaController::SetUpPen(MandalaPen* pen) {
    pen->InitWithController(this);
    if (pen->lineRenderer) {
        // The first pen with a usable material supplies the base for all of them. InitMaterials
        // creates nothing from a null material, hence the second check; a later pen then gets its
        // turn to supply the base.
        if (!_lineMaterial) InitMaterials(pen->lineRenderer->sharedMaterial());
        if (_lineMaterial) pen->lineRenderer->SetSharedMaterial(_lineMaterial.Get());
    }
    if (!pen->layout.showTouchAttractPulse) return;
    // A touch near the pen drives the controller, away from the controller's own collider.
    pen->gameObject()->AddComponent<engine::SphereCollider>()->radius = touchProxyRadius;
    auto* proxy = pen->gameObject()->AddComponent<ProxyTouchDriver>();
    proxy->proxyTarget = engine::Ref<engine::Behaviour>(this);
    if (InterfaceCollectorService::IsValid())
        InterfaceCollectorService::Instance()->RegisterInterface<ITouchDriver>(proxy);
}

std::string MandalaController::GetDriverName() {
    return gameObject()->name;
}

// Returns false and leaves ray as it was when there is no camera, so callers must test the result
// before using the ray.
bool MandalaController::TouchRay(engine::Vector2 screen, engine::Ray& ray) const {
    if (!CameraService::IsValid()) return false;
    engine::Camera* camera = CameraService::Instance()->GetCurrentCamera();
    if (!camera) return false;
    ray = camera->ScreenPointToRay(Vector3(screen.x, screen.y, 0.0f));
    return true;
}

// Gives the touch in local coordinates by following the ray as far as its origin lies from the
// local plane z = 0. For a ray along local z at scale 1, an origin at z -10 gives a distance of 10
// and a point at z 0.
Vector3 MandalaController::RayToInteractionPlane(const engine::Ray& ray) const {
    const float depth = transform()->InverseTransformPoint(ray.origin).z;
    return transform()->InverseTransformPoint(ray.GetPoint(-depth));
}

void MandalaController::TouchBegan(GameTouch& touch) {
    if (_isComplete || usage == Usage::Display) return;
    // Set before the camera is tested, so that a touch stops the rewind in CreateStep even when no
    // ray can be made from it.
    hasInput = true;
    AudioEventManager::PostEvent(AUDIO_EVENT_DRAWSTART);
    engine::Ray ray;
    if (!TouchRay(touch.position, ray)) return;
    const Vector3 p = RayToInteractionPlane(ray);
    for (MandalaPen* pen : _pens) pen->SetStatus(MandalaPen::Status::Drawing);
    StopPulse();
    // Touching down already counts as a small movement, from p to a point above it. With p at (0,
    // 1, 0) and a push of 0.2, the pen moves 0.2 outward without turning.
    ApplyInputDelta(p + Vector3::up * touchDownPushDistance, p);
}

// Only the movement between two touch positions counts, not where the finger is. Both positions go
// through the current camera, so a camera that moves under a resting finger draws nothing.
void MandalaController::TouchMoved(GameTouch& touch) {
    if (!hasInput || usage != Usage::Create) return;
    engine::Ray current;
    engine::Ray previous;
    if (!TouchRay(touch.position, current) || !TouchRay(touch.previousPosition(), previous)) return;
    ApplyInputDelta(RayToInteractionPlane(current), RayToInteractionPlane(previous));
}

void MandalaController::TouchEnded(GameTouch&) {
    // Posted on every lift, also where no drawing started: the sound bank expects it.
    AudioEventManager::PostEvent(AUDIO_EVENT_DRAWSTOP);
    if (!hasInput || usage != Usage::Create) return;
    // An unfinished line begins to rewind from here. A finished one gets this far only if drawing
    // may go on after completion, because otherwise EndDrawing has already cleared hasInput and
    // the check above returns.
    hasInput = false;
    if (!_isComplete) {
        StartRewind();
        for (MandalaPen* pen : _pens) pen->SetStatus(MandalaPen::Status::Waiting);
        StartPulse();
    } else if (continueDrawingAfterCompletion) {
        // The points drawn on since completion belong to the saved line, before the bookmark's save.
        StoreLine(true);
        EndDrawing();
        AudioEventManager::PostEvent(AUDIO_EVENT_COMPLETE_RELEASE);
        _isCompleteAndReleased = true;
    }
}

// With replaceOnly set, the line is stored only over an entry that this controller has stored
// before and that is still in the map. After the reset hook has cleared the map, such a call
// therefore does not bring the entry back.
void MandalaController::StoreLine(bool replaceOnly) {
    if (mandalaName.empty() || !saveMandalaHistory) return;
    if (replaceOnly && (!_lineSaved || !GetSavedMandalas().ContainsKey(mandalaName))) return;
    GetSavedMandalas().Set(mandalaName, lineHistory);
    _lineSaved = true;
}

void MandalaController::OnDestroy() {
    // A scene that ends while the finger draws on after completion keeps what was drawn.
    if (_isComplete && !_isCompleteAndReleased && usage == Usage::Create) StoreLine(true);
}

// Only marks the moment of release; the points themselves are removed frame by frame in
// CreateStep, which measures its acceleration from this time.
void MandalaController::StartRewind() {
    AudioEventManager::PostEvent(AUDIO_EVENT_REVERSESTART);
    _rewindStartTime = engine::Time::time();
}

// Handles one frame of drawing: rewinds if no finger is down, then measures progress, and finally
// reports the tip to the audio. The rewind comes first so that progress is taken from the
// shortened line.
void MandalaController::CreateStep() {
    if (hasInput) {
        _hasStarted = true;
    } else {
        // Before the first touch, and again after a full rewind, there is no progress or sound to
        // update.
        if (!_hasStarted) return;
        if (!_isComplete && lineHistory.points.size() >= 2) {
            // The rewind speeds up exponentially with the time since release. With a speed of 2
            // and an exponent of 1 it removes 2 units per second at first and about 5.4 per second
            // one second later.
            const float seconds = engine::Time::time() - _rewindStartTime;
            lineHistory.RemovePointsForLength(engine::Time::deltaTime() * lineRewindSpeed *
                                              std::exp(seconds * lineRewindSpeedExponent));
            // The pen position follows the shortened line, so the next touch carries on from its
            // new end and not from where the finger was lifted.
            _inputPolar = PolarCoordinates::PosToPolar(lineHistory.lastPoint().inputPosition);
            UpdateLinesAndFollowers();
            // A single point means there is nothing left to take back. Clearing _hasStarted idles
            // the following frames, while this frame still goes on to show the lowered progress.
            if (lineHistory.points.size() == 1) {
                AudioEventManager::PostEvent(AUDIO_EVENT_REVERSESTOP);
                _hasStarted = false;
            }
        }
    }
    // A completionLength of 0 or less switches completion off, which also avoids dividing by it.
    if (completionLength > 0.0f && !_isComplete) {
        // A line of 3 out of 12 gives 0.25. The value falls again during a rewind, and the
        // animation, tint and sound parameter fall with it.
        _completionParam = Clamp01(lineHistory.lastPoint().lineLength / completionLength);
        if (progressAnimation && progressAnimationClip)
            progressAnimationClip->SampleAnimation(progressAnimation->gameObject(), _completionParam);
        if (_lineMaterial)
            _lineMaterial->SetColor(
                "_TintColor", engine::Color::Lerp(initialLineColor, starDoneLineColor, _completionParam));
        AudioEventManager::PostRTPCGlobal(AUDIO_PARAM_COMPLETIONAMOUNT, _completionParam);
        if (_completionParam >= 1.0f) {
            _completionParam = 1.0f;
            // From here on the line is no longer rewound and new touches are refused. A finger
            // still down may go on drawing if continueDrawingAfterCompletion allows it, since
            // hasInput stays set.
            _isComplete = true;
            ShowLineIsComplete();
            // The timestamp must be in place before StoreLine, or the saved entry would lack it.
            lineHistory.creationTimestamp = DateTimeUtil::ConvertFromDateTimeToTimestamp(
                {engine::Clock::LocalNowTicks(), DateTimeKind::Local});
            StoreLine(false);
            AudioEventManager::PostEvent(AUDIO_EVENT_COMPLETE);
            // If drawing may continue, the ending is left to TouchEnded, when the finger lifts.
            if (!continueDrawingAfterCompletion) {
                EndDrawing();
                _isCompleteAndReleased = true;
            }
        }
    }
    if (_isCompleteAndReleased) return;
    // polarDistance is already a share of maxFollowDistance, so the clamp only cuts off a tip that
    // lies beyond that radius.
    AudioEventManager::PostRTPCGlobal(AUDIO_PARAM_DISTANCEFROMCENTRE, Clamp01(_tipInputPoint.polarDistance));
    if (lineHistory.points.size() > 1) {
        // A frame of no time (time scale 0) or no target rate yet has no speed to report.
        const float frame = engine::Time::deltaTime();
        const int rate = engine::Application::GetTargetFrameRate();
        float speed = 0.0f;
        // Distance per second is divided by the target rate to give distance per target frame. A
        // move of 0.3 in 1/30 of a second is 9 per second, which at a rate of 30 gives 0.3 before
        // the factor and the clamp.
        if (frame > 0.0f && rate > 0)
            speed = Clamp01(Vector3::Distance(_prevInputPoint.inputPosition, _tipInputPoint.inputPosition) /
                            frame / static_cast<float>(rate) * AUDIO_PARAM_DRAWSPEED_FACTOR);
        AudioEventManager::PostRTPCGlobal(AUDIO_PARAM_DRAWSPEED, speed);
        _prevInputPoint = _tipInputPoint;
    }
}

// Creates one material for the line in progress and one for the finished line. Tints are set on
// these and not on the base, which other renderers may be using.
void MandalaController::InitMaterials(engine::Material* baseLineMaterial) {
    if (!baseLineMaterial) return;
    _lineMaterial = engine::Material::Create(*baseLineMaterial);
    _lineMaterial->SetColor("_TintColor", initialLineColor);
    _completeMaterial = engine::Material::Create(*baseLineMaterial);
    _completeMaterial->SetColor("_TintColor", completeLineColor);
}

// Gives a display without a stored line something to show. Any other generator setting leaves the
// line empty. AddPoint refreshes pens and followers each time, so both must be set up before this
// is called.
void MandalaController::GenerateHistory() {
    const Vector3 forward = Vector3::forward;
    if (generateHistory == HistoryGenerator::Circle) {
        // Enough points are made to keep the steps near minSegmentLength, which must not be 0.
        // With a radius of 1 and a segment of 0.5 the count is 13, so the points stand 30 degrees
        // apart and the last one closes the circle on the first.
        const int count = static_cast<int>(
            std::ceil(maxFollowDistance * 2.0f * std::numbers::pi_v<float> / minSegmentLength));
        if (count < 1) return;
        lineHistory.points.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            // A circle of one point has no span to divide: its point stands at the start.
            const float t = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
            AddPoint(engine::Quaternion::AngleAxis(t * 360.0f, forward) * Vector3::up * maxFollowDistance);
            // Overwrites the length left by AddPoint, so the circle runs from 0 to exactly
            // completionLength whatever its radius is.
            lineHistory.points.back().lineLength = completionLength * t;
        }
    } else if (generateHistory == HistoryGenerator::Spiral) {
        // The 45 points make 44 steps through one full turn while the radius grows from 0 to
        // maxFollowDistance. The lengths stay as AddPoint left them.
        for (int i = 0; i < 45; ++i) {
            const float t = static_cast<float>(i) / 44.0f;
            AddPoint(engine::Quaternion::AngleAxis(t * 360.0f, forward) * Vector3::up *
                     (t * maxFollowDistance));
        }
    }
}

void MandalaController::Update() {
    if (!mandalaParent) return;
    if (usage == Usage::Create)
        CreateStep();
    else if (displaySpeed != 0.0f)
        DisplayStep();
    if (isAnimatingMandalaPoints) AnimateFourDee();
}

// Moves the tip along the stored line by one frame. Ping-pong turns at its own limits and pays no
// heed to _isComplete; the other modes end at the length of the line.
void MandalaController::DisplayStep() {
    const float step = engine::Time::deltaTime() * displaySpeed;
    if (loopMode == LoopMode::PingPong) {
        displayStartLength += step;
        // With a limit of 10, a position of 9.9 and a step of 0.2, the tip is set to 10 and the
        // direction reversed; the 0.1 of overshoot is dropped.
        if (displayStartLength >= pingPongEndLength) {
            displayStartLength = pingPongEndLength;
            displaySpeed = -displaySpeed;
        } else if (displayStartLength <= 0.0f) {
            displayStartLength = 0.0f;
            displaySpeed = -displaySpeed;
        }
        UpdateLinesAndFollowers();
        return;
    }
    if (_isComplete) return;
    displayStartLength += step;
    if (displayStartLength <= lineHistory.lastPoint().lineLength) {
        UpdateLinesAndFollowers();
    } else if (loopMode == LoopMode::Wrap) {
        // Wrapping starts again at 0 and does not carry over the distance by which the step ran
        // past the end.
        displayStartLength = 0.0f;
        UpdateLinesAndFollowers();
    } else {
        // Speed 0 keeps Update from calling this again, and _isComplete releases a RunPlayMandala
        // routine that is waiting for the end.
        displaySpeed = 0.0f;
        ShowLineIsComplete();
        EndDrawing();
        _isComplete = true;
    }
}

void MandalaController::LateUpdate() {
    // Without backface hiding the camera has no say in visibility, so the change made in
    // SetShowMandala is enough and no check per frame is needed.
    if (hideWhenBackface) UpdateMandalaVisibility();
}

// The figure shows only if it is both switched on and, where backface hiding is used, turned
// towards the camera. SetActive is called only on a change.
void MandalaController::UpdateMandalaVisibility() {
    if (!mandalaParent) return;
    const bool visible = _showMandala && (!hideWhenBackface || FacingCamera());
    engine::GameObject* figure = mandalaParent->gameObject();
    if (figure->activeSelf() != visible) figure->SetActive(visible);
}

void MandalaController::SetShowMandala(bool value) {
    if (value == _showMandala) return;
    _showMandala = value;
    if (mandalaParent) mandalaParent->gameObject()->SetActive(value);
    // The line above applies the switch alone. This call then hides the figure again if it has
    // been switched on while facing away.
    UpdateMandalaVisibility();
}

bool MandalaController::FacingCamera() const {
    // With no camera there is nothing to face away from.
    if (!CameraService::IsValid()) return true;
    engine::Camera* camera = CameraService::Instance()->GetCurrentCamera();
    if (!camera) return true;
    // The figure is seen from the front when it and the camera look the same way. Equal directions
    // give 1, a figure turned right round gives -1, and one seen exactly edge-on gives 0 and
    // counts as facing away.
    return Vector3::Dot(transform()->forward(), camera->transform()->forward()) > 0.0f;
}

// Finds the range of points to show and how far the tip has come between the last two of them.
// While drawing, the tip is the newest point; in a display it is where displayStartLength falls on
// the line. The scans rely on lengths that do not decrease along the line.
void MandalaController::UpdateLines() {
    const std::vector<MandalaInputPoint>& points = lineHistory.points;
    const int count = static_cast<int>(points.size());
    _tipParam = 0.0f;
    int start = 0;
    int end = -1;
    if (usage == Usage::Create) {
        _tipParam = 1.0f;
        end = count - 1;
        if (end >= 0) {
            // Searches back for the newest point at least visibleLength behind the end. For
            // lengths 0, 1, 2, 3, 4 and a visible length of 2.5 the limit is 1.5, so the window
            // starts at the point of length 1. A shorter line is shown from its first point.
            const float limit = points[static_cast<std::size_t>(end)].lineLength - visibleLength;
            for (int i = end; i >= 1; --i) {
                if (points[static_cast<std::size_t>(i)].lineLength <= limit) {
                    start = i;
                    break;
                }
            }
        }
    } else {
        // For lengths 0, 1, 2, 3, 4, a position of 3.5 and a visible length of 2, the start is the
        // point of length 1, the last one below 1.5, and the end is the point of length 4. If the
        // position lies past the last point, end stays -1.
        for (int i = 0; i < count; ++i) {
            const float length = points[static_cast<std::size_t>(i)].lineLength;
            if (length < displayStartLength - visibleLength) start = i;
            if (length >= displayStartLength) {
                end = i;
                break;
            }
        }
        if (end > 0) {
            const float previous = points[static_cast<std::size_t>(end - 1)].lineLength;
            const float span = points[static_cast<std::size_t>(end)].lineLength - previous;
            // In that example the tip stands halfway from 3 to 4, so the result is 0.5. Two points
            // of equal length have no span to divide by and give 0.
            _tipParam = span == 0.0f ? 0.0f : Clamp01((displayStartLength - previous) / span);
        }
    }
    _windowStart = start;
    _windowEnd = end;
    // With no points the window is empty, the pens are not called and the tip points keep their
    // earlier values.
    if (count == 0) return;
    for (MandalaPen* pen : _pens) pen->UpdatePoints(points, start, end, _tipParam, false);
    for (MandalaPen* pen : _pensBackThreeDee) pen->UpdatePoints(points, start, end, _tipParam, true);
    // The first point serves as the tip when no end was found, and also as the point behind it
    // when the end is the first point.
    _behindTipInputPoint = points.front();
    _tipInputPoint = points.front();
    if (end >= 0 && end < count) {
        if (end > 0) _behindTipInputPoint = points[static_cast<std::size_t>(end - 1)];
        _tipInputPoint = points[static_cast<std::size_t>(end)];
    }
}

void MandalaController::UpdateFollowers() {
    for (MandalaFollower* follower : _followers)
        follower->UpdatePosition(_tipInputPoint, _behindTipInputPoint, _tipParam);
    for (MandalaFollower* follower : _followersBackThreeDee)
        follower->UpdatePosition(_tipInputPoint, _behindTipInputPoint, _tipParam);
}

// Pens that may go on drawing get an intermediate status, and EndDrawing later moves them to the
// final one. After the change of material, tints set on _lineMaterial no longer reach these lines.
void MandalaController::ShowLineIsComplete() {
    const MandalaPen::Status status = continueDrawingAfterCompletion ? MandalaPen::Status::CompleteDrawing
                                                                     : MandalaPen::Status::MandalaComplete;
    for (MandalaPen* pen : _pens) {
        pen->SetStatus(status);
        if (pen->lineRenderer && _completeMaterial)
            pen->lineRenderer->SetSharedMaterial(_completeMaterial.Get());
    }
}

void MandalaController::EndDrawing() {
    if (onCompletedBookmark) GameLogic::SequencerService::PlayOnLiveService(onCompletedBookmark.Get());
    for (MandalaPen* pen : _pens) pen->SetStatus(MandalaPen::Status::MandalaComplete);
    // Drops a finger that is still down, so its further moves add no points to the finished line.
    hasInput = false;
    if (!GameStart::FASTFORWARD && CameraMenuController::IsValid())
        CameraMenuController::Instance()->CaptureScreenshotToTexture();
}

void MandalaController::EndScene() {
    if (endSceneBookmark) GameLogic::SequencerService::PlayOnLiveService(endSceneBookmark.Get());
}

void MandalaController::StartPulse() {
    for (MandalaPen* pen : _pens) pen->StartPulse();
}

void MandalaController::StopPulse() {
    for (MandalaPen* pen : _pens) pen->StopPulse();
}

// Gives the factor that brings the visible part of the line up to full size, judged by its widest
// point. With distances from 1 to 4 and a widest point at 0.5, it is 4 / (1 + 0.5 * 3) = 1.6. A
// widest point at 1 or beyond gives 1, as does an empty line.
float MandalaController::GetNormalizedDisplayScale() const {
    const std::vector<MandalaInputPoint>& points = lineHistory.points;
    if (points.empty()) return 1.0f;
    const float limit = points.back().lineLength - visibleLength;
    float largest = 0.0f;
    // Walks back from the end and stops at the first point outside the visible length, so older
    // and perhaps wider parts do not affect the scale.
    for (auto it = points.rbegin(); it != points.rend() && it->lineLength >= limit; ++it)
        largest = std::max(largest, std::abs(it->polarDistance));
    return maxFollowDistance /
           (minFollowDistance + Clamp01(largest) * (maxFollowDistance - minFollowDistance));
}

void MandalaController::NormaliseMandalaSizeBasedOnVisiblePoints() {
    displayScale = GetNormalizedDisplayScale();
    UpdateLinesAndFollowers();
}

// Sets the width multiplier outright, so repeated calls do not build on one another. Front and
// back lines are kept at the same width.
void MandalaController::SetPenScale(float newScale) {
    for (MandalaPen* pen : _pens)
        if (pen->lineRenderer) pen->lineRenderer->widthMultiplier = newScale;
    for (MandalaPen* pen : _pensBackThreeDee)
        if (pen->lineRenderer) pen->lineRenderer->widthMultiplier = newScale;
}

// Reveals the back copy that SpawnBackProjection kept hidden and starts the rotation if the layout
// asks for it.
void MandalaController::ThreeDimensionaliseMandala() {
    _drawMandalaInThreeDee = true;
    using Hide = MandalaPenLayout::HideTiming;
    const auto hidesOnCompletion = [](Hide timing) {
        return timing == Hide::OnComplete || timing == Hide::OnCompleteRelease;
    };
    for (MandalaPen* pen : _pensBackThreeDee) {
        // The status changes in ShowLineIsComplete and EndDrawing go to the front pens only, so
        // hiding at completion is done by hand here. It comes before the object is activated, so a
        // line that should be hidden does not appear.
        if (pen->lineRenderer && hidesOnCompletion(pen->layout.hideLine))
            pen->lineRenderer->SetEnabled(false);
        if (hidesOnCompletion(pen->layout.hideStar)) pen->HideStar();
        if (pen->lineRenderer) pen->lineRenderer->gameObject()->SetActive(true);
    }
    UpdateLinesAndFollowers();
    if (mandalaDepthMask) mandalaDepthMask->SetActive(true);
    if (layout && layout->fourDeeParams.enabled) {
        // Both clocks go back to 0, so a repeated call starts the rotation from the beginning.
        mandalaAnimationAbsoluteElapsedTime = 0.0f;
        mandalaAnimationElapsedTime = 0.0f;
        isAnimatingMandalaPoints = true;
    }
}

// The routine gets a Ref in place of a bare this pointer, so that after each yield it can check
// whether the controller still exists. DrawOn and ScaleMandala do the same.
engine::Routine MandalaController::PlayMandala(float normalisedStart, float speed, LoopMode mode,
                                               bool waitToFinish) {
    return RunPlayMandala(engine::Ref<MandalaController>(this), normalisedStart, speed, mode, waitToFinish);
}

engine::Routine MandalaController::RunPlayMandala(engine::Ref<MandalaController> self, float normalisedStart,
                                                  float speed, LoopMode mode, bool waitToFinish) {
    MandalaController* c = self.Get();
    if (c == nullptr || c->usage != Usage::Display || c->lineHistory.points.empty()) co_return;
    // The start is that fraction of the line's length, so 0 is its beginning and 1 its end.
    c->displayStartLength = Clamp01(normalisedStart) * c->lineHistory.lastPoint().lineLength;
    c->displaySpeed = speed;
    c->loopMode = mode;
    c->UpdateLinesAndFollowers();
    // Only NoLoop can be waited for, because DisplayStep does not set _isComplete when it wraps or
    // ping-pongs and the wait would not end. Fast-forward returns at once as well.
    if (mode != LoopMode::NoLoop || !waitToFinish || GameStart::FASTFORWARD) co_return;
    while ((c = self.Get()) != nullptr && !c->_isComplete) co_yield nullptr;
}

engine::Routine MandalaController::DrawOn(float time, float fromMaxDistance,
                                          bool scaleWithNormalisedDistance) {
    return RunDrawOn(engine::Ref<MandalaController>(this), time, fromMaxDistance,
                     scaleWithNormalisedDistance);
}

// Draws on the last visible length of the line while the radius moves from fromMaxDistance to its
// normal value, then marks the figure complete.
engine::Routine MandalaController::RunDrawOn(engine::Ref<MandalaController> self, float time,
                                             float fromMaxDistance, bool scaleWithNormalisedDistance) {
    MandalaController* c = self.Get();
    if (c == nullptr) co_return;
    const float targetTip = c->lineHistory.lastPoint().lineLength;
    // Fast-forward goes straight to the end state and runs the same completion calls, so the
    // bookmark in EndDrawing is still played.
    if (GameStart::FASTFORWARD) {
        c->displayScale = c->GetNormalizedDisplayScale();
        c->displayStartLength = targetTip;
        c->UpdateLinesAndFollowers();
        c->ShowLineIsComplete();
        c->EndDrawing();
        co_return;
    }
    // maxFollowDistance is overwritten during the animation, so its proper value is kept here to
    // steer towards and to restore at the end.
    const float targetRadius = c->maxFollowDistance;
    // The scale is computed before the loop changes maxFollowDistance, on which it depends.
    if (scaleWithNormalisedDistance) c->displayScale = c->GetNormalizedDisplayScale();
    const float startLength = std::max(0.0f, targetTip - c->visibleLength);
    c->displayStartLength = startLength;
    const float travel = targetTip - startLength;
    float p = 0.0f;
    while (true) {
        // The tip stands at the progress's share of the travel, so it ends exactly on the last length
        // however the frame times add up; a time of 0 or less draws the line on at once.
        p = time > 0.0f ? Clamp01(p + engine::Time::deltaTime() / time) : 1.0f;
        // With a line of 10 and a visible length of 4 the tip starts at 6, and halfway through the
        // time it stands at 8. A radius going from 0 to 3 is at 1.5 by then.
        c->displayStartLength = startLength + travel * p;
        c->maxFollowDistance = fromMaxDistance + (targetRadius - fromMaxDistance) * p;
        // The line is drawn fully opaque here, whatever alpha initialLineColor carries.
        if (c->_lineMaterial) {
            engine::Color tint = c->initialLineColor;
            tint.a = 1.0f;
            c->_lineMaterial->SetColor("_TintColor", tint);
        }
        // A time of 0 or less, or a line with no distance to travel, finishes in the first pass
        // without a yield.
        if (p >= 1.0f || travel <= 0.0f) {
            c->displayStartLength = targetTip;
            c->maxFollowDistance = targetRadius;
            c->ShowLineIsComplete();
            c->EndDrawing();
            co_return;
        }
        c->UpdateLinesAndFollowers();
        co_yield nullptr;
        // The controller may have been destroyed during the yield, so the pointer is fetched anew
        // before it is used.
        if ((c = self.Get()) == nullptr) co_return;
    }
}

engine::Routine MandalaController::ScaleMandala(float startScale, float targetScale, float duration,
                                                engine::AnimationCurve scaleCurve) {
    return RunScaleMandala(engine::Ref<MandalaController>(this), startScale, targetScale, duration,
                           std::move(scaleCurve));
}

// Animates the line widths only; displayScale and the positions of the points are not touched.
engine::Routine MandalaController::RunScaleMandala(engine::Ref<MandalaController> self, float startScale,
                                                   float targetScale, float duration,
                                                   engine::AnimationCurve scaleCurve) {
    MandalaController* c = self.Get();
    if (c == nullptr) co_return;
    if (!GameStart::FASTFORWARD) {
        // A duration of 0 or less starts at 1, which skips the loop and with it the division by
        // duration.
        float t = duration > 0.0f ? 0.0f : 1.0f;
        while (t < 1.0f) {
            // From 1 to 3, a curve value of 0.25 gives a width of 1.5. The clamp flattens curves
            // that swing below 0 or above 1.
            c->SetPenScale(startScale + Clamp01(scaleCurve.Evaluate(t)) * (targetScale - startScale));
            t += engine::Time::deltaTime() / duration;
            co_yield nullptr;
            if ((c = self.Get()) == nullptr) co_return;
        }
    }
    // Sets the exact target at the end, even if the curve does not finish at 1.
    c->SetPenScale(targetScale);
}

// Fills the fields that depend on position and leaves lineLength alone. With a maxFollowDistance
// of 4, the position (0, 3, 0) gives a polarDistance of 0.75. maxFollowDistance must not be 0, as
// it is the divisor.
void MandalaController::SetPointFromInputPosition(MandalaInputPoint& point, Vector3 position) const {
    point.inputPosition = position;
    point.normalisedPosition = position / maxFollowDistance;
    point.polarAngle = PolarCoordinates::GetAngleFromPos(position);
    point.polarDistance = point.normalisedPosition.magnitude();
}

void MandalaController::AddPoint(Vector3 position) {
    MandalaInputPoint point;
    SetPointFromInputPosition(point, position);
    lineHistory.AddPoint(point);
    UpdateLinesAndFollowers();
}

void MandalaController::UpdateLastPoint(Vector3 newPosition) {
    // Starts from a copy of the last point, so the fields that SetPointFromInputPosition does not
    // set are carried into the update.
    MandalaInputPoint point = lineHistory.lastPoint();
    SetPointFromInputPosition(point, newPosition);
    lineHistory.UpdateLastPoint(point);
    UpdateLinesAndFollowers();
}

void MandalaController::ApplyInputDelta(Vector3 toLocalPos, Vector3 fromLocalPos) {
    _inputPolar =
        _inputPolar + (PolarCoordinates::PosToPolar(toLocalPos) - PolarCoordinates::PosToPolar(fromLocalPos));
    const Vector3 newPosition = _inputPolar.ToPosition();
    const std::vector<MandalaInputPoint>& points = lineHistory.points;
    // The last point stays movable until it is far enough from the one before it. With a minimum
    // of 0.1, positions 0.04 and 0.08 away only move the last point, and one 0.12 away adds a new
    // point. The starting point has none before it and is left in place.
    if (points.size() <= 1 ||
        Vector3::Distance(newPosition, points[points.size() - 2].inputPosition) > minSegmentLength)
        AddPoint(newPosition);
    else
        UpdateLastPoint(newPosition);
}

// Converts a finger movement into the local offset it would give the end of the line, without
// changing any state.
Vector3 MandalaController::ConvertInputDeltaToDriverDelta(Vector3 currInputPos, Vector3 lastInputPos) const {
    const PolarCoordinates current = PolarCoordinates::PosToPolar(currInputPos);
    const PolarCoordinates previous = PolarCoordinates::PosToPolar(lastInputPos);
    // Brings the turn into the range above -180 and up to 180, so crossing the zero angle counts
    // as a short step. Going from 350 to 10 gives -340, which becomes 20.
    float angle = std::fmod(current.angle - previous.angle, 360.0f);
    if (angle < 0.0f) angle += 360.0f;
    if (angle > 180.0f) angle -= 360.0f;
    const Vector3 last = lineHistory.lastPoint().inputPosition;
    const PolarCoordinates from = PolarCoordinates::PosToPolar(last);
    const PolarCoordinates to(from.distance + current.distance - previous.distance, from.angle + angle);
    return to.ToPosition() - last;
}

// Each string is registered separately from the C++ name, so renaming a member does not change the
// name it is registered under. Parameter names must follow the order of the method's parameters.
// The members with a leading underscore are working state and are left out.
void MandalaController::RegisterType(engine::TypeBuilder<MandalaController>& builder) {
    builder.Field("mandalaName", &MandalaController::mandalaName)
        .Field("mandalaParent", &MandalaController::mandalaParent)
        .Field("mandalaParentBackProjection", &MandalaController::mandalaParentBackProjection)
        .Field("layout", &MandalaController::layout)
        .Field("hideWhenBackface", &MandalaController::hideWhenBackface)
        .Field("mandalaDepthMask", &MandalaController::mandalaDepthMask)
        .Field("visibleLength", &MandalaController::visibleLength)
        .Field("completionLength", &MandalaController::completionLength)
        .Field("minFollowDistance", &MandalaController::minFollowDistance)
        .Field("maxFollowDistance", &MandalaController::maxFollowDistance)
        .Field("usage", &MandalaController::usage)
        .Field("initialFollowDistance", &MandalaController::initialFollowDistance)
        .Field("touchDownPushDistance", &MandalaController::touchDownPushDistance)
        .Field("touchProxyRadius", &MandalaController::touchProxyRadius)
        .Field("lineRewindSpeed", &MandalaController::lineRewindSpeed)
        .Field("lineRewindSpeedExponent", &MandalaController::lineRewindSpeedExponent)
        .Field("progressAnimation", &MandalaController::progressAnimation)
        .Field("progressAnimationClip", &MandalaController::progressAnimationClip)
        .Field("continueDrawingAfterCompletion", &MandalaController::continueDrawingAfterCompletion)
        .Field("onCompletedBookmark", &MandalaController::onCompletedBookmark)
        .Field("endSceneBookmark", &MandalaController::endSceneBookmark)
        .Field("initialLineColor", &MandalaController::initialLineColor)
        .Field("starDoneLineColor", &MandalaController::starDoneLineColor)
        .Field("completeLineColor", &MandalaController::completeLineColor)
        .Field("playOnStart", &MandalaController::playOnStart)
        .Field("displaySpeed", &MandalaController::displaySpeed)
        .Field("displayStartLength", &MandalaController::displayStartLength)
        .Field("loopMode", &MandalaController::loopMode)
        .Field("pingPongEndLength", &MandalaController::pingPongEndLength)
        .Field("generateHistory", &MandalaController::generateHistory)
        .Field("lineHistory", &MandalaController::lineHistory)
        .Field("saveMandalaHistory", &MandalaController::saveMandalaHistory)
        .Field("minSegmentLength", &MandalaController::minSegmentLength)
        .Method("EndScene", &MandalaController::EndScene)
        .Method("GetNormalizedDisplayScale", &MandalaController::GetNormalizedDisplayScale)
        .Method("NormaliseMandalaSizeBasedOnVisiblePoints",
                &MandalaController::NormaliseMandalaSizeBasedOnVisiblePoints)
        .Method("SetPenScale", &MandalaController::SetPenScale, {"newScale"})
        .Method("ThreeDimensionaliseMandala", &MandalaController::ThreeDimensionaliseMandala)
        .Method("PlayMandala", &MandalaController::PlayMandala,
                {"normalisedStart", "speed", "loopMode", "waitToFinish"})
        .Method("DrawOn", &MandalaController::DrawOn,
                {"time", "fromMaxDistance", "scaleWithNormalisedDistance"})
        .Method("ScaleMandala", &MandalaController::ScaleMandala,
                {"startScale", "targetScale", "duration", "scaleCurve"})
        .Method("ShowMandala", &MandalaController::ShowMandala)
        .Method("HideMandala", &MandalaController::HideMandala)
        .Method("SetShowMandala", &MandalaController::SetShowMandala, {"value"})
        .Method("StartPulse", &MandalaController::StartPulse)
        .Method("StopPulse", &MandalaController::StopPulse)
        .StaticMethod("SaveMandalasToDisk", &MandalaController::SaveMandalasToDisk)
        .StaticMethod("LoadMandalasFromDisk", &MandalaController::LoadMandalasFromDisk);
}
