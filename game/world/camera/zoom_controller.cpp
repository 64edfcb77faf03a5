/*
 * Zooms without end through a ring of nested chunks by changing two cameras' orthographic sizes
 * and, at each whole step, moving the chunks on by one nesting slot. Start stores the cameras'
 * rest sizes and collects each chunk's parts; after that, continuous cycling runs from Update,
 * while single zooms, additions and the closing zoom run as routines. These paths meet in
 * CycleChunks, which handles visibility, placement, navigation and characters in that order. The
 * chunk list, the part caches and the navigation flags share one index and must grow together.
 * Routines hold a reference to the controller and look it up again after each yield, as it may be
 * gone by then.
 */
#include "game/world/camera/zoom_controller.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "game/characters/ai_character.h"
#include "game/characters/subtracted_character_locomotion.h"
#include "game/flow/boot/game_start.h"
#include "game/logic/pride_chunk.h"
#include "game/world/camera/camera_service.h"
#include "game/world/geometry/geo_chunk.h"
#include "game/world/nav/nav_face.h"
#include "game/world/nav/nav_face_holder.h"
#include "game/world/nav/nav_service.h"
#include "tavik-common/core/Console/d.h"

using engine::Vector3;

namespace {

constexpr const char* kCategory = "Uncategorised";

// Slot 1 holds the current chunk around the origin; slot 0 the one around it, ten times larger; from
// slot 2 on the chunks sit in the inner camera's region, each a tenth of the one before.
constexpr std::array<Vector3, ZoomController::kSlotCount> kChunkPositions = {
    Vector3(5.0f, -5.0f, 5.0f),
    Vector3(0.0f, 0.0f, 0.0f),
    Vector3(595.0f, 5.0f, -605.0f),
    Vector3(594.5f, 5.5f, -605.5f),
    Vector3(594.45f, 5.55f, -605.55f),
    Vector3(594.445f, 5.555f, -605.555f),
    Vector3(594.4445f, 5.5555f, -605.5555f)};
// Together with the positions this puts a chunk at (-0.5, 0.5, -0.5) in the local space of the
// chunk around it: slot 3 lies at -0.5 from slot 2 in x, and slot 4 at -0.05 from slot 3, whose
// scale is 0.1. Slots 1 and 2 both have scale 1 because slot 2 starts the series anew in the inner
// camera's region. Change both tables together.
constexpr std::array<float, ZoomController::kSlotCount> kChunkScales = {10.0f, 1.0f,   1.0f,   0.1f,
                                                                        0.01f, 0.001f, 0.0001f};

/// Marks the controller busy for the life of one animated zoom's frame, however the routine ends
/// (finished, stopped with its owner, or dropped by its caller).
class ZoomRunningScope {
  public:
    // Keeps a reference to the owner beside the raw flag pointer, because the flag is a member of
    // that owner.
    ZoomRunningScope(engine::Ref<ZoomController> owner, bool& flag) : _owner(std::move(owner)), _flag(&flag) {
        *_flag = true;
    }
    // The flag is written only while the owner still exists; a routine frame can outlive the
    // controller, and the pointer would then dangle.
    ~ZoomRunningScope() {
        if (_owner) *_flag = false;
    }
    // A copy would clear the flag when it died, while the first scope was still running.
    ZoomRunningScope(const ZoomRunningScope&) = delete;
    ZoomRunningScope& operator=(const ZoomRunningScope&) = delete;

  private:
    engine::Ref<ZoomController> _owner;
    bool* _flag;
};

}  // namespace

// Slots outside the table are held to its ends, so -1 reads slot 0 and 9 reads slot 6.
Vector3 ZoomController::SlotPosition(int slot) {
    return kChunkPositions[static_cast<std::size_t>(std::clamp(slot, 0, kSlotCount - 1))];
}

float ZoomController::SlotScale(int slot) {
    return kChunkScales[static_cast<std::size_t>(std::clamp(slot, 0, kSlotCount - 1))];
}

// Gate for the layout code, which indexes chunks and caches without further checks once this
// returns true. The tests run in order and the first failure is the one reported, so nothing has
// been moved when the caller gives up.
bool ZoomController::RingUsable(const char* operation) const {
    const int n = static_cast<int>(chunks.size());
    if (n == 0 || n > kSlotCount) {
        D::Error(kCategory, "ZoomController", operation, ": the ring has", n,
                 "chunks; it needs 1 to 7 (one per nesting slot), so nothing is laid out", this);
        return false;
    }
    for (int i = 0; i < n; ++i) {
        if (!chunks[static_cast<std::size_t>(i)]) {
            D::Error(kCategory, "ZoomController", operation, ": chunk", i,
                     "is missing; assign every chunk root, nothing is laid out", this);
            return false;
        }
    }
    // CycleChunks reads a cache entry for each chunk, so lists of different length would be read
    // out of range.
    if (_chunkCaches.size() != chunks.size()) {
        D::Error(kCategory, "ZoomController", operation,
                 ": the chunks were not collected (start step not run)", this);
        return false;
    }
    return true;
}

// Maps any index, negative ones included, onto the ring. C++ keeps the sign in a remainder, hence
// the second step: in a ring of 5, -1 gives -1, then 4, then 4, while 7 gives 2. An empty ring
// gives 0 and avoids a division by zero.
int ZoomController::WrapIndex(int index) const {
    const int n = static_cast<int>(chunks.size());
    if (n == 0) return 0;
    return ((index % n) + n) % n;
}

// Scales both cameras from their stored rest sizes, not from their current ones, so repeated calls
// do not add up. t = 0 is the rest size, t = 1 is ZOOM_FACTOR times it, and t = 0.5 is the square
// root of that factor. As t is an exponent, even steps of t change the size by even ratios.
void ZoomController::UpdateCameraSizes(float t) {
    const float factor = std::pow(ZOOM_FACTOR, t);
    if (engine::Camera* out = cameraOut.Get()) out->orthographicSize = factor * _defaultOrthographicSizeOut;
    if (engine::Camera* in = cameraIn.Get()) in->orthographicSize = factor * _defaultOrthographicSizeIn;
}

// Clears the entry first, so it can be reused when a chunk is replaced. A null chunk leaves an
// empty entry, which keeps the cache at the same index as its chunk.
void ZoomController::CacheChunk(ChunkCache& cache, engine::Transform* chunk) const {
    cache.geoChunks.clear();
    cache.holders.clear();
    cache.pride = nullptr;
    if (chunk == nullptr) return;
    engine::GameObject* root = chunk->gameObject();
    for (GeoChunk* geo : root->GetComponentsInChildren<GeoChunk>(true)) cache.geoChunks.emplace_back(geo);
    for (NavFaceHolder* holder : root->GetComponentsInChildren<NavFaceHolder>(true))
        cache.holders.emplace_back(holder);
    // Looked up on the root alone, unlike the parts above, which are gathered from the whole
    // subtree.
    cache.pride = root->GetComponent<GameLogic::PrideChunk>();
    if (!cache.pride)
        D::Error(kCategory, "ZoomController: chunk", root->name,
                 "has no PrideChunk on its root; add one (it is treated as not hiding its insides)", this);
}

// Appends at the back, so calls must follow the order of the chunk list. A call for a chunk that
// is not in the list makes the lengths differ, and RingUsable then refuses further layouts.
void ZoomController::AddGeoChunksAndNavFaceHoldersOfChunk(engine::Transform* chunk) {
    CacheChunk(_chunkCaches.emplace_back(), chunk);
}

// The rest sizes are read before anything scales the cameras. The caches and flags are filled
// before the first layout, which indexes both. That layout passes current minus start as its step
// count, so the current chunk becomes startChunk: from 0 to 2 the count is -2, and 0 - (-2) = 2.
void ZoomController::Start() {
    if (engine::Camera* out = cameraOut.Get())
        _defaultOrthographicSizeOut = out->orthographicSize;
    else
        D::Error(kCategory, "ZoomController has no outer camera; the zoom moves chunks only", this);
    // The inner size is derived from the outer one and overwrites whatever the inner camera had,
    // so the two views keep a fixed ratio.
    _defaultOrthographicSizeIn = _defaultOrthographicSizeOut / ZOOM_FACTOR;
    if (engine::Camera* in = cameraIn.Get()) in->orthographicSize = _defaultOrthographicSizeIn;

    _chunkNavEnabled.clear();
    _chunkNavEnabled.reserve(std::max<std::size_t>(10, chunks.size()));
    _chunkNavEnabled.assign(chunks.size(), false);
    _chunkCaches.clear();
    _chunkCaches.reserve(kSlotCount);
    for (const engine::Ref<engine::Transform>& chunk : chunks)
        AddGeoChunksAndNavFaceHoldersOfChunk(chunk.Get());
    _reactivated.reserve(kSlotCount);
    // Every chunk registered its own faces on enabling, so the first layout puts each one in line with
    // the window rather than trusting the all-false start list.
    CycleChunks(_currentChunkId - startChunk, true, true);

    // Taken after the first layout, which therefore re-places no character.
    _levelCharacters.clear();
    _levelCharacters.reserve(kLevelCharacterCapacity);
    // The list is a snapshot: characters that appear after this point are not moved by
    // CycleChunks.
    for (const engine::Ref<AICharacter>& character : AICharacter::allCharacters()) {
        const AICharacter* live = character.Get();
        if (live == nullptr) continue;
        // Characters with another kind of locomotion, or with none, give null here and are left
        // out.
        if (auto* walker = dynamic_cast<SubtractedCharacterLocomotion*>(live->baseCharLocomotion.Get()))
            _levelCharacters.emplace_back(walker);
    }
}

// Places each chunk by its distance from the current one. With five chunks, _centerChunkIt 1 and
// current chunk 2, chunk 2 takes slot 1, chunk 1 slot 0, chunk 3 slot 2, chunk 4 slot 3, and chunk
// 0 wraps from -1 to slot 4, the innermost one in use.
void ZoomController::NestChunks() {
    if (!RingUsable("NestChunks")) return;
    const int n = static_cast<int>(chunks.size());
    for (int i = 0; i < n; ++i) {
        const int slot = WrapIndex(i + _centerChunkIt - _currentChunkId);
        engine::Transform* chunk = chunks[static_cast<std::size_t>(i)].Get();
        chunk->SetLocalPosition(SlotPosition(slot));
        const float scale = SlotScale(slot);
        chunk->SetLocalScale(Vector3(scale, scale, scale));
    }
}

// Spreads the chunks along a diagonal at full size, with chunk 0 at the origin. It skips missing
// chunks and does not ask RingUsable, so it also works before Start. The nesting is lost until
// NestChunks or CycleChunks runs again.
void ZoomController::LayoutChunks() {
    for (std::size_t i = 0; i < chunks.size(); ++i) {
        engine::Transform* chunk = chunks[i].Get();
        if (chunk == nullptr) continue;
        const float offset = static_cast<float>(i) * LAYOUT_POSITION_OFFSET;
        chunk->SetPosition(Vector3(offset, 0.0f, -offset));
        chunk->SetLocalScale(Vector3(1.0f, 1.0f, 1.0f));
    }
}

// Makes another chunk current and brings the scene in line with it. Positive steps go outward, to
// lower indices; negative ones go inward; 0 repeats the layout in place. Placement comes before
// navigation and characters because both take their positions from the chunks' new places.
void ZoomController::CycleChunks(int steps, bool registerNav, bool forceNavRegistration) {
    if (!RingUsable("CycleChunks")) return;
    const int n = static_cast<int>(chunks.size());
    // Subtracting makes positive steps go outward: in a ring of 5 with chunk 0 current, one step
    // outward gives -1, which wraps to 4.
    _currentChunkId = WrapIndex(_currentChunkId - steps);

    // Visibility: switch off everything inward of the first chunk that hides its insides, but never the
    // two chunks just outward of the current one.
    const int outward1 = WrapIndex(_currentChunkId - 1);
    const int outward2 = WrapIndex(_currentChunkId - 2);
    _reactivated.assign(chunks.size(), false);
    bool hidden = false;
    // Walks inward from the current chunk. The hiding flag is set after a chunk has been handled,
    // so the chunk that hides its insides stays visible itself. In a ring of 5 with chunk 0
    // current and chunk 1 hiding, 0 and 1 are on, 2 is off, and 3 and 4 stay on as the two outward
    // ones.
    for (int k = 0; k < n; ++k) {
        const int i = WrapIndex(_currentChunkId + k);
        engine::GameObject* object = chunks[static_cast<std::size_t>(i)]->gameObject();
        const bool active = !hidden || i == outward1 || i == outward2;
        // Read before SetActive, so that a chunk which is switched on here can be told from one
        // that was on already.
        const bool wasActive = object->activeInHierarchy();
        object->SetActive(active);
        _reactivated[static_cast<std::size_t>(i)] = !wasActive && object->activeInHierarchy();
        const GameLogic::PrideChunk* pride = _chunkCaches[static_cast<std::size_t>(i)].pride.Get();
        if (pride != nullptr && pride->hideInsideChunks) hidden = true;
    }

    NestChunks();

    const Vector3 forward = CameraForward();
    const int next = WrapIndex(_currentChunkId + 1);
    for (int i = 0; i < n; ++i) {
        // The navigation window is the current chunk and its two neighbours in the ring; with
        // three chunks or fewer that covers the whole ring.
        const bool inWindow = i == _currentChunkId || i == next || i == outward1;
        // With both arguments false the stored flags stay as they are, so steps in the middle of
        // an animation move the faces without changing which chunks are meant to be registered.
        // Forcing applies the registration even where the flag already agrees.
        const bool change = forceNavRegistration ||
                            (registerNav && _chunkNavEnabled[static_cast<std::size_t>(i)] != inWindow);
        if (change) _chunkNavEnabled[static_cast<std::size_t>(i)] = inWindow;
        ApplyChunkNav(i, _chunkNavEnabled[static_cast<std::size_t>(i)], change, forward);
    }

    // Marked dirty after the loop, when the faces of all the chunks have their new places.
    if (NavService* service = NavService::Instance().Get()) service->DirtyAllNavFaces();

    // Characters jump with their faces at once rather than at their next late step.
    for (const engine::Ref<SubtractedCharacterLocomotion>& character : _levelCharacters)
        if (SubtractedCharacterLocomotion* live = character.Get()) live->UpdateCharacterPosition();
}

// Gives the viewing direction used to orient the faces, falling back to the world's forward axis
// when there is no camera service or no current camera.
Vector3 ZoomController::CameraForward() {
    if (CameraService::IsValid())
        if (engine::Camera* camera = CameraService::Instance()->GetCurrentCamera())
            return camera->transform()->forward();
    return Vector3::forward;
}

// Brings one chunk's faces in line with its flag and refreshes their positions. The refresh runs
// even when the registration does not change, because a layout moves and rescales chunks that keep
// their registration.
void ZoomController::ApplyChunkNav(int index, bool registered, bool change, Vector3 forward) {
    ChunkCache& cache = _chunkCaches[static_cast<std::size_t>(index)];
    // A chunk switched on by the visibility pass registers its faces on enabling; bring it back in line
    // with its registration, or a chunk outside the window would stay in the graph.
    const bool apply = change || _reactivated[static_cast<std::size_t>(index)];
    for (const engine::Ref<GeoChunk>& ref : cache.geoChunks) {
        GeoChunk* geo = ref.Get();
        // Inactive parts are skipped, so the stored flag can run ahead of their real state. That
        // is made up for when their chunk is switched on and marked as reactivated.
        if (geo == nullptr || !geo->gameObject()->activeInHierarchy()) continue;
        if (apply) {
            if (registered)
                geo->RegisterNav();
            else
                geo->UnRegisterNav();
        }
        geo->UpdateNavPositionAndOrientation();
    }
    NavService* service = NavService::Instance().Get();
    for (const engine::Ref<NavFaceHolder>& ref : cache.holders) {
        NavFaceHolder* holder = ref.Get();
        if (holder == nullptr || !holder->gameObject()->activeInHierarchy()) continue;
        if (apply) holder->SetEnabled(registered);
        holder->SetHolderFacePositionRotation();
        NavFace* face = holder->navFace();
        if (face == nullptr) continue;
        // Computed after the holder has been updated. Without a navigation service the
        // camera-space point keeps its old value, while the face below is still updated.
        if (service != nullptr) face->cameraSpacePosition = service->CameraSpacePoint(face->worldPosition);
        face->UpdatePositionAndRotation(forward);
    }
}

// ---- Continuous cycling ----

void ZoomController::Update() {
    // startCycling starts a cycle, but clearing it does not end one: a running cycle goes on until
    // a step lands on the stop chunk.
    if (!_isCycling) {
        if (!startCycling) return;
        _cycleNormalisedTime = 0.0f;
        _isCycling = true;
        _isFirstCycle = true;
    }
    CommonCycleUpdate();
}

// Advances the cycle by one frame. The normalised time rises from 0 to 1 when zooming in and falls
// from 1 to 0 when zooming out. It wraps in the same frame as the ring step, so the change of
// layout and the change of camera size cancel out on screen.
void ZoomController::CommonCycleUpdate() {
    if (!RingUsable("cycling")) {
        // Both flags are cleared; otherwise Update would report the same error each frame and a
        // routine waiting for the cycle to stop would not finish.
        _isCycling = false;
        startCycling = false;
        return;
    }
    const int direction = isCycleZoomIn ? ZOOM_IN_CYCLE_INCREMENT : ZOOM_OUT_CYCLE_INCREMENT;
    // Navigation is left alone while the cycle runs freely and follows the window only after a
    // stop has been requested.
    const bool registerNav = !startCycling;
    // A duration of zero or less counts as one whole step per frame.
    const float increment = cycleDuration > 0.0f ? engine::Time::deltaTime() / cycleDuration : 1.0f;
    bool stepped = false;
    if (isCycleZoomIn) {
        // The rest is carried over: 0.9 plus 0.25 is 1.15, so the ring steps once and the next
        // step begins at 0.15.
        _cycleNormalisedTime += increment;
        if (_cycleNormalisedTime >= 1.0f) {
            CycleChunks(-1, registerNav, false);
            _cycleNormalisedTime -= 1.0f;
            stepped = true;
        }
    } else {
        // Zooming out steps the ring first and then plays the shrinking time. A fresh cycle at 0
        // steps at once and, with an increment of 0.25, goes on at 0.75. A running one at 0.1
        // falls to -0.15, steps, and goes on at 0.85.
        bool decreased = false;
        if (_cycleNormalisedTime > 0.0f) {
            _cycleNormalisedTime -= increment;
            decreased = true;
        }
        if (_cycleNormalisedTime <= 0.0f) {
            CycleChunks(1, registerNav, false);
            // This frame's time is taken off once: already, when t was running down, else now.
            _cycleNormalisedTime += decreased ? 1.0f : 1.0f - increment;
            stepped = true;
        }
    }
    if (stepped) {
        // Tested only after a step, so asking to stop at the chunk that is already current takes a
        // full turn of the ring. The stop index is compared without wrapping, so it has to be a
        // plain ring index.
        if (!startCycling && _currentChunkId == _cycleStopChunkId) _isCycling = false;
        _isFirstCycle = false;
    }
    if (!_isCycling) {
        UpdateCameraSizes(0.0f);
        return;
    }
    const int target = WrapIndex(_currentChunkId - direction);
    const float t = _cycleNormalisedTime;
    // The first step is shaped by the start curve, and the step towards the stop chunk by the stop
    // curve; the steps between run evenly. If a step is both, the start curve wins.
    float a = engine::Mathf::Clamp01(t);
    if (_isFirstCycle)
        a = startCycleCurve.Evaluate(t);
    else if (target == _cycleStopChunkId && !startCycling)
        a = stopCycleCurve.Evaluate(t);
    UpdateCameraSizes(a);
}

// ---- Routines ----

engine::Routine ZoomController::ZoomIn() {
    return CommonZoom(1, animationDuration, true);
}
engine::Routine ZoomController::ZoomOut() {
    return CommonZoom(1, animationDuration, false);
}
engine::Routine ZoomController::MultiZoomIn(int steps, float duration) {
    return CommonZoom(steps, duration, true);
}
engine::Routine ZoomController::MultiZoomOut(int steps, float duration) {
    return CommonZoom(steps, duration, false);
}

// Hands the routine a reference in place of this, so the routine can notice that the controller
// was destroyed between frames.
engine::Routine ZoomController::CommonZoom(int steps, float duration, bool isZoomIn) {
    return RunZoom(engine::Ref<ZoomController>(this), steps, duration, isZoomIn);
}

// A press during a running zoom still starts a routine, but that routine reports the clash and
// ends without moving anything.
void ZoomController::ZoomInButton() {
    StartCoroutine(ZoomIn());
}
void ZoomController::ZoomOutButton() {
    StartCoroutine(ZoomOut());
}

// Plays one zoom over several frames. Zooming in takes the sizes from t = 0 towards 1 and steps
// the ring at the close; zooming out steps the ring first and takes t from 1 back to 0. In both
// cases the size jump falls together with a ring step and hides it.
engine::Routine ZoomController::RunZoom(engine::Ref<ZoomController> self, int steps, float duration,
                                        bool isZoomIn) {
    ZoomController* zoom = self.Get();
    if (zoom == nullptr || !zoom->RingUsable(isZoomIn ? "zoom in" : "zoom out")) co_return;
    if (steps < 1) {
        D::Error(kCategory, "ZoomController: a zoom of", steps, "steps does nothing; ask for 1 or more",
                 zoom);
        co_return;
    }
    // Takes the whole zoom in one call, with no frames between, and registers the navigation
    // window at once.
    if (GameStart::FASTFORWARD) {
        zoom->CycleChunks(isZoomIn ? -steps : steps, true, false);
        co_return;
    }
    if (zoom->_zoomRunning) {
        D::Error(kCategory, "ZoomController: a zoom was started while another zoom runs; it is ignored",
                 zoom);
        co_return;
    }
    // Created only after the checks: a refused zoom must not clear the flag of the one that is
    // running.
    ZoomRunningScope running(self, zoom->_zoomRunning);
    const int increment = isZoomIn ? ZOOM_IN_CYCLE_INCREMENT : ZOOM_OUT_CYCLE_INCREMENT;
    // The outward layout comes first, without navigation; the sizes then start at t = 1, which
    // shows the same picture as the old layout at rest.
    if (!isZoomIn) zoom->CycleChunks(1, false, false);
    float elapsed = 0.0f;
    int done = 0;
    while (elapsed < 1.0f) {
        // Zooming out mirrors the curve, so a single step plays zooming in backwards: if the curve
        // gives 0.1 at 0.25, zooming out shows t = 0.1 at 0.75.
        const float a =
            isZoomIn ? zoom->zoomCurve.Evaluate(elapsed) : 1.0f - zoom->zoomCurve.Evaluate(1.0f - elapsed);
        // At 1 or above the floor below would yield one more whole step, which the closing call
        // already covers; the last sizes are kept instead.
        if (a < 1.0f) {
            const float s = a * static_cast<float>(steps);
            const int b = static_cast<int>(std::floor(s));
            // With three steps and a = 0.5, s is 1.5, so the ring has moved once and the sizes are
            // half way through the second step. The difference from done covers a frame that
            // passes more than one whole step.
            if (b > done && steps >= 2) {
                zoom->CycleChunks(increment * (b - done), false, false);
                done = b;
            }
            const float f = engine::Mathf::Clamp01(s - static_cast<float>(b));
            zoom->UpdateCameraSizes(isZoomIn ? f : 1.0f - f);
        }
        // A duration of zero or less ends the loop after a single frame.
        elapsed += duration > 0.0f ? engine::Time::deltaTime() / duration : 1.0f;
        co_yield nullptr;
        // The controller may have been destroyed during the yield, so the pointer is fetched again
        // before it is used.
        zoom = self.Get();
        if (zoom == nullptr) co_return;
    }
    // Zooming out has already stepped every chunk outward; the close only registers the new window, so
    // the live zoom lands where the replayed one does.
    zoom->CycleChunks(isZoomIn ? -1 : 0, true, false);
    // Back to the rest sizes in the same frame as the closing layout; a frame between the two
    // would show a jump.
    zoom->UpdateCameraSizes(0.0f);
}

// Only stores the request; the next Update acts on it. If a cycle is already running, it takes the
// new direction without restarting, and a pending stop is cancelled.
engine::Routine ZoomController::StartCycling(bool isZoomIn, engine::AnimationCurve startCurve) {
    isCycleZoomIn = isZoomIn;
    startCycleCurve = std::move(startCurve);
    startCycling = true;
    return {};
}

engine::Routine ZoomController::StopCycling(int cycleStopChunkId) {
    return RunStopCycling(engine::Ref<ZoomController>(this), cycleStopChunkId);
}

// Asks the cycle to stop and waits, frame by frame, until Update has reached the stop chunk. If
// nothing is cycling, it ends at once.
engine::Routine ZoomController::RunStopCycling(engine::Ref<ZoomController> self, int cycleStopChunkId) {
    ZoomController* zoom = self.Get();
    if (zoom == nullptr) co_return;
    zoom->startCycling = false;
    zoom->_cycleStopChunkId = cycleStopChunkId;
    if (GameStart::FASTFORWARD && zoom->_isCycling) {
        // The cycle's end state: the stop chunk current, its window registered, the cameras at rest.
        if (zoom->RingUsable("StopCycling"))
            zoom->CycleChunks(zoom->_currentChunkId - zoom->WrapIndex(cycleStopChunkId), true, false);
        zoom->_isCycling = false;
        zoom->_isFirstCycle = false;
        zoom->UpdateCameraSizes(0.0f);
        co_return;
    }
    // Relies on Update to clear the flag; this loop does not move the cycle itself.
    while (zoom->_isCycling) {
        co_yield nullptr;
        zoom = self.Get();
        if (zoom == nullptr) co_return;
    }
}

// Zero steps keep the current chunk while visibility, placement and the navigation window are
// worked out again.
engine::Routine ZoomController::UpdateChunks(bool forceNavOnAllChunks) {
    CycleChunks(0, true, forceNavOnAllChunks);
    return {};
}

// Expects a chunk that is not null; the calling routine checks that. The chunk goes to the end of
// the ring, which makes it the one just outward of chunk 0.
void ZoomController::AddChunkNow(engine::Transform* newChunk) {
    if (chunks.size() >= static_cast<std::size_t>(kSlotCount)) {
        D::Error(kCategory, "ZoomController: AddChunk of", newChunk->gameObject()->name,
                 "refused; the ring already holds 7 chunks, one per nesting slot", this);
        return;
    }
    // The list, the cache and the flag grow together before the layout, which reads all three by
    // the same index.
    chunks.emplace_back(newChunk);
    AddGeoChunksAndNavFaceHoldersOfChunk(newChunk);
    _chunkNavEnabled.push_back(false);
    CycleChunks(0, false, false);
    // Shown whatever the visibility rule says, but its faces stay out of the graph until a registering
    // re-layout puts it in the window.
    const bool wasActive = newChunk->gameObject()->activeInHierarchy();
    newChunk->gameObject()->SetActive(true);
    // If the layout left the chunk off, switching it on here registers its faces. Marking only
    // this chunk as reactivated makes the call below take them out again.
    if (!wasActive) {
        _reactivated.assign(chunks.size(), false);
        _reactivated.back() = true;
        ApplyChunkNav(static_cast<int>(chunks.size()) - 1, false, false, CameraForward());
    }
}

engine::Routine ZoomController::AddChunk(float addWindowStart, float addWindowEnd,
                                         engine::Transform* newChunk) {
    return RunAddChunk(engine::Ref<ZoomController>(this), addWindowStart, addWindowEnd,
                       engine::Ref<engine::Transform>(newChunk));
}

engine::Routine ZoomController::RunAddChunk(engine::Ref<ZoomController> self, float addWindowStart,
                                            float addWindowEnd, engine::Ref<engine::Transform> newChunk) {
    ZoomController* zoom = self.Get();
    if (zoom == nullptr) co_return;
    if (!newChunk) {
        D::Error(kCategory, "ZoomController: AddChunk was given no chunk; nothing is added", zoom);
        co_return;
    }
    if (!GameStart::FASTFORWARD) {
        bool inWindow = false;
        while (!inWindow) {
            const float x = static_cast<float>(zoom->_currentChunkId) + zoom->_cycleNormalisedTime;
            inWindow = addWindowStart <= x && x <= addWindowEnd;
            // Yields even when the window has just been met, so the chunk is added one frame
            // later. Both references are tested again because either object may have gone in the
            // meantime.
            co_yield nullptr;
            zoom = self.Get();
            if (zoom == nullptr || !newChunk) co_return;
        }
    }
    zoom->AddChunkNow(newChunk.Get());
}

// Swaps a chunk in place within one call. The old chunk is switched off, not destroyed, and the
// new one takes over its index along with that index's navigation flag.
engine::Routine ZoomController::ReplaceChunk(int chunkIndex, engine::Transform* newChunk) {
    if (chunkIndex < 0 || chunkIndex >= static_cast<int>(chunks.size()) || newChunk == nullptr) {
        D::Error(kCategory, std::string("Trying to replace chunk that is out-of-range. Index: ") +
                                std::to_string(chunkIndex) + " ; Transform: " +
                                (newChunk != nullptr ? newChunk->gameObject()->name : std::string("Null")));
        return {};
    }
    if (_chunkCaches.size() != chunks.size()) {
        // Called for its error message; the result does not matter, since the replacement is given
        // up either way.
        RingUsable("ReplaceChunk");
        return {};
    }
    const auto index = static_cast<std::size_t>(chunkIndex);
    if (engine::Transform* old = chunks[index].Get()) old->gameObject()->SetActive(false);
    chunks[index] = newChunk;
    // Inactive parts are collected too, as at start: the visibility pass may switch them on later.
    CacheChunk(_chunkCaches[index], newChunk);
    CycleChunks(0, false, false);
    const bool wasActive = newChunk->gameObject()->activeInHierarchy();
    newChunk->gameObject()->SetActive(true);
    // The same correction as when adding a chunk, but with the inherited flag, so the faces are
    // registered if this index lies in the window.
    if (!wasActive) {
        _reactivated.assign(chunks.size(), false);
        _reactivated[index] = true;
        ApplyChunkNav(chunkIndex, _chunkNavEnabled[index], false, CameraForward());
    }
    return {};
}

engine::Routine ZoomController::FinalCycleOut(FinalCycleOutParameters parameters) {
    return RunFinalCycleOut(engine::Ref<ZoomController>(this), std::move(parameters));
}

// Zooms outward at a speed that follows a curve. First the ring turns until the end chunk is
// reached; then the ring stands still while the inner camera keeps widening and outer chunks drop
// away. At last only the end chunk is left on. The parameters are taken by value, so they live as
// long as the routine.
engine::Routine ZoomController::RunFinalCycleOut(engine::Ref<ZoomController> self,
                                                 FinalCycleOutParameters parameters) {
    ZoomController* zoom = self.Get();
    if (zoom == nullptr || !zoom->RingUsable("FinalCycleOut")) co_return;
    const int endChunk = parameters.indexOfEndChunk;
    // Takes the controller as an argument because the local pointer is fetched anew after each
    // yield. The end index is compared without wrapping, so it has to be a plain ring index.
    auto hideAllButEnd = [&](ZoomController& z) {
        for (std::size_t i = 0; i < z.chunks.size(); ++i)
            if (static_cast<int>(i) != endChunk)
                if (engine::Transform* chunk = z.chunks[i].Get()) chunk->gameObject()->SetActive(false);
    };
    if (GameStart::FASTFORWARD) {
        // One opening step plus as many as the end index, matching the animated path: it steps
        // once before its loop and then counts up to the end index.
        zoom->CycleChunks(1 + zoom->WrapIndex(endChunk), false, false);
        hideAllButEnd(*zoom);
        co_return;
    }
    if (zoom->_zoomRunning) {
        D::Error(kCategory, "ZoomController: FinalCycleOut was started while a zoom runs; it is ignored",
                 zoom);
        co_return;
    }
    // Written as a negated comparison so that a speed which is not a number is caught along with
    // zero and negative ones; with any of these the loop would not arrive.
    if (!(parameters.maxSpeed > 0.0f)) {
        D::Error(kCategory, "ZoomController: FinalCycleOut maxSpeed", parameters.maxSpeed,
                 "never moves; the end state is taken at once", zoom);
        zoom->CycleChunks(1 + zoom->WrapIndex(endChunk), false, false);
        hideAllButEnd(*zoom);
        co_return;
    }
    ZoomRunningScope running(self, zoom->_zoomRunning);
    float elapsed = 0.0f;
    float stepFloat = 0.0f;
    int prevStep = 0;
    int hiddenCount = 0;
    float size = zoom->_defaultOrthographicSizeIn;
    bool reachedEnd = false;
    bool readyToHide = false;
    zoom->CycleChunks(1, false, false);
    while (true) {
        // Acts one frame after the size limit was passed, so the widest view is shown once before
        // the other chunks vanish.
        if (readyToHide) {
            hideAllButEnd(*zoom);
            co_return;
        }
        const float dt = engine::Time::deltaTime();
        elapsed += dt;
        // Without a duration the speed is read at the end of the curve from the first frame on.
        const float curveTime = parameters.speedCurveDuration > 0.0f
                                    ? engine::Mathf::Clamp01(elapsed / parameters.speedCurveDuration)
                                    : 1.0f;
        const float speed = parameters.speedCurve.Evaluate(curveTime) * parameters.maxSpeed;
        stepFloat += speed * dt;
        const int step = static_cast<int>(std::floor(stepFloat));
        if (step > prevStep) {
            // After the end is reached, a whole step no longer turns the ring but hides the next
            // chunk outward, leaving out the end chunk.
            if (reachedEnd) {
                const int j = zoom->WrapIndex(zoom->_currentChunkId - hiddenCount - 1);
                if (j != endChunk) {
                    if (engine::Transform* chunk = zoom->chunks[static_cast<std::size_t>(j)].Get())
                        chunk->gameObject()->SetActive(false);
                    ++hiddenCount;
                }
                // Keeps the inner size continuous across the step: just before it p is near 0 and
                // the size is the base, and just after it p is near 1, so the enlarged base times
                // ZOOM_FACTOR is the old value again.
                size /= ZOOM_FACTOR;
            } else {
                zoom->CycleChunks(step - prevStep, false, false);
            }
            prevStep = step;
        }
        // Runs from 1 down to 0 within a step, as in zooming out: a total of 2.3 is step 2 with p
        // = 0.7.
        const float p = engine::Mathf::Clamp01(1.0f - (stepFloat - static_cast<float>(step)));
        if (reachedEnd) {
            // Only the inner camera goes on from here; the outer one keeps the size it had when
            // the end was reached.
            const float innerSize = size * std::pow(ZOOM_FACTOR, p);
            if (engine::Camera* in = zoom->cameraIn.Get()) in->orthographicSize = innerSize;
            readyToHide = innerSize > parameters.sizeToRemoveChunks;
        } else {
            zoom->UpdateCameraSizes(p);
            // Steps are counted from the start of this routine, not from the current chunk. An end
            // index of 0 is therefore met in the first frame that completes no whole step.
            reachedEnd = zoom->WrapIndex(step) == endChunk;
        }
        co_yield nullptr;
        zoom = self.Get();
        if (zoom == nullptr) co_return;
    }
}

// Ties member names to the reflection system. The names are plain strings, so renaming a member in
// C++ does not change them, and each argument list has to follow the order of the method's
// parameters. Running state such as the current chunk is not registered.
void ZoomController::RegisterType(engine::TypeBuilder<ZoomController>& builder) {
    builder.Field("cameraOut", &ZoomController::cameraOut)
        .Field("cameraIn", &ZoomController::cameraIn)
        .Field("chunks", &ZoomController::chunks)
        .Field("startChunk", &ZoomController::startChunk)
        .Field("zoomCurve", &ZoomController::zoomCurve)
        .Field("animationDuration", &ZoomController::animationDuration)
        .Field("startCycling", &ZoomController::startCycling)
        .Field("isCycleZoomIn", &ZoomController::isCycleZoomIn)
        .Field("cycleDuration", &ZoomController::cycleDuration)
        .Field("startCycleCurve", &ZoomController::startCycleCurve)
        .Field("stopCycleCurve", &ZoomController::stopCycleCurve)
        .Field("zoomInButton", &ZoomController::zoomInButton)
        .Field("zoomOutButton", &ZoomController::zoomOutButton)
        .Field("nestChunksButton", &ZoomController::nestChunksButton)
        .Field("layoutChunksButton", &ZoomController::layoutChunksButton)
        .Method("ZoomIn", &ZoomController::ZoomIn)
        .Method("ZoomOut", &ZoomController::ZoomOut)
        .Method("MultiZoomIn", &ZoomController::MultiZoomIn, {"steps", "duration"})
        .Method("MultiZoomOut", &ZoomController::MultiZoomOut, {"steps", "duration"})
        .Method("CommonZoom", &ZoomController::CommonZoom, {"steps", "duration", "isZoomIn"})
        .Method("ZoomInButton", &ZoomController::ZoomInButton)
        .Method("ZoomOutButton", &ZoomController::ZoomOutButton)
        .Method("StartCycling", &ZoomController::StartCycling, {"isZoomIn", "startCurve"})
        .Method("StopCycling", &ZoomController::StopCycling, {"cycleStopChunkId"})
        .Method("UpdateChunks", &ZoomController::UpdateChunks, {"forceNavOnAllChunks"})
        .Method("AddChunk", &ZoomController::AddChunk, {"addWindowStart", "addWindowEnd", "newChunk"})
        .Method("ReplaceChunk", &ZoomController::ReplaceChunk, {"chunkIndex", "newChunk"})
        .Method("FinalCycleOut", &ZoomController::FinalCycleOut, {"parameters"})
        .Method("CycleChunks", &ZoomController::CycleChunks, {"steps", "registerNav", "forceNavRegistration"})
        .Method("NestChunks", &ZoomController::NestChunks)
        .Method("LayoutChunks", &ZoomController::LayoutChunks)
        .Method("WrapIndex", &ZoomController::WrapIndex, {"index"})
        .Method("UpdateCameraSizes", &ZoomController::UpdateCameraSizes, {"t"})
        .Method("AddGeoChunksAndNavFaceHoldersOfChunk", &ZoomController::AddGeoChunksAndNavFaceHoldersOfChunk,
                {"chunk"});
}
