#pragma once
// ZoomController: a ring of chunks nested inside one another, each shown at a tenth of its size inside
// the one before it. Every chunk sits in one of seven fixed nesting slots; two orthographic cameras
// (the inner one ten times the size of the outer) follow one zoom parameter, and whenever a zoom step
// completes the current chunk moves one place along the ring and the chunks are laid out again, so the
// picture goes on without a jump. Only the current chunk and its two ring neighbours have their walkable
// faces registered with the navigation service.
//
// Scene logic calls the operations by name; those returning a routine are stepped once per frame by the
// caller and all land on their end state in their first step under the global replay flag.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/math/animation_curve.h"
#include "engine/math/vector3.h"
#include "engine/reflect/type_builder.h"
#include "game/characters/subtracted_character_locomotion.h"
#include "game/world/camera/final_cycle_out_parameters.h"

class GeoChunk;
class NavFaceHolder;
namespace GameLogic {
class PrideChunk;
}  // namespace GameLogic

class ZoomController : public engine::Behaviour {
  public:
    /// World units between chunks laid side by side for editing.
    static constexpr float LAYOUT_POSITION_OFFSET = 10.0f;
    /// Camera size factor per unit of zoom: one step inward narrows the view tenfold.
    static constexpr float ZOOM_FACTOR = 0.1f;
    static constexpr float ZOOM_OUT_ZOOM_FACTOR = 10.0f;
    static constexpr int ZOOM_IN_CYCLE_INCREMENT = -1;
    static constexpr int ZOOM_OUT_CYCLE_INCREMENT = 1;
    /// One chunk per nesting slot.
    static constexpr int kSlotCount = 7;
    /// Room for the level's walking characters.
    static constexpr std::size_t kLevelCharacterCapacity = 5;

    // ---- Designer fields ----
    engine::Ref<engine::Camera> cameraOut;
    /// Ten times the outer camera's size, set in the start step.
    engine::Ref<engine::Camera> cameraIn;
    /// The ring, each chunk nested inside the one before it; 1 to 7 roots, each with a PrideChunk.
    std::vector<engine::Ref<engine::Transform>> chunks;
    int startChunk = 0;
    engine::AnimationCurve zoomCurve;
    /// Seconds of ZoomIn and ZoomOut.
    float animationDuration = 1.6f;
    bool startCycling = false;
    bool isCycleZoomIn = true;
    /// Seconds per chunk while cycling.
    float cycleDuration = 2.0f;
    engine::AnimationCurve startCycleCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    engine::AnimationCurve stopCycleCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    /// Editor controls; the running game never reads them.
    bool zoomInButton = false;
    bool zoomOutButton = false;
    bool nestChunksButton = false;
    bool layoutChunksButton = false;

    void Start() override;
    void Update() override;

    // ---- Operations scene logic calls by name ----
    engine::Routine ZoomIn();
    engine::Routine ZoomOut();
    engine::Routine MultiZoomIn(int steps, float duration);
    engine::Routine MultiZoomOut(int steps, float duration);
    /// Zooms `steps` chunks in or out over `duration` seconds along zoomCurve; ends `steps` chunks away
    /// with the window's faces registered.
    engine::Routine CommonZoom(int steps, float duration, bool isZoomIn);
    void ZoomInButton();
    void ZoomOutButton();
    engine::Routine StartCycling(bool isZoomIn, engine::AnimationCurve startCurve);
    /// Ends once cycling has stopped on the given chunk.
    engine::Routine StopCycling(int cycleStopChunkId);
    engine::Routine UpdateChunks(bool forceNavOnAllChunks);
    /// Appends the chunk to the ring once current + cycling zoom lies within the window (at once under
    /// replay).
    engine::Routine AddChunk(float addWindowStart, float addWindowEnd, engine::Transform* newChunk);
    engine::Routine ReplaceChunk(int chunkIndex, engine::Transform* newChunk);
    engine::Routine FinalCycleOut(FinalCycleOutParameters parameters);

    /// Moves the current chunk `steps` places outward (negative: inward) and lays the ring out again;
    /// registerNav brings the registered faces in line with the new window, forceNavRegistration
    /// re-applies every chunk's registration.
    void CycleChunks(int steps, bool registerNav, bool forceNavRegistration);
    void NestChunks();
    void LayoutChunks();
    /// Any index onto 0..n-1; 0 for an empty ring.
    int WrapIndex(int index) const;
    void UpdateCameraSizes(float t);
    /// Caches the block chunks and face holders under the chunk, inactive ones included.
    void AddGeoChunksAndNavFaceHoldersOfChunk(engine::Transform* chunk);

    // ---- State, read-only ----
    int currentChunkId() const { return _currentChunkId; }
    int centerChunkIt() const { return _centerChunkIt; }
    bool isCycling() const { return _isCycling; }
    float cycleNormalisedTime() const { return _cycleNormalisedTime; }
    /// Per chunk index: its walkable faces are registered.
    const std::vector<bool>& chunkNavEnabled() const { return _chunkNavEnabled; }
    float defaultOrthographicSizeOut() const { return _defaultOrthographicSizeOut; }
    float defaultOrthographicSizeIn() const { return _defaultOrthographicSizeIn; }
    /// The walking characters re-placed after every re-layout, taken at the end of the start step.
    const std::vector<engine::Ref<SubtractedCharacterLocomotion>>& levelCharacters() const {
        return _levelCharacters;
    }

    static engine::Vector3 SlotPosition(int slot);
    static float SlotScale(int slot);

    static void RegisterType(engine::TypeBuilder<ZoomController>& builder);

  private:
    struct ChunkCache {
        std::vector<engine::Ref<GeoChunk>> geoChunks;
        std::vector<engine::Ref<NavFaceHolder>> holders;
        engine::Ref<GameLogic::PrideChunk> pride;
    };

    /// Logs why the ring cannot be laid out (empty, too long, a missing root) and says so.
    bool RingUsable(const char* operation) const;
    void CacheChunk(ChunkCache& cache, engine::Transform* chunk) const;
    void CommonCycleUpdate();
    void ApplyChunkNav(int index, bool inWindow, bool change, engine::Vector3 forward);
    /// The camera service's current camera's forward; world forward without one.
    static engine::Vector3 CameraForward();
    void AddChunkNow(engine::Transform* newChunk);

    static engine::Routine RunZoom(engine::Ref<ZoomController> self, int steps, float duration,
                                   bool isZoomIn);
    static engine::Routine RunStopCycling(engine::Ref<ZoomController> self, int cycleStopChunkId);
    static engine::Routine RunAddChunk(engine::Ref<ZoomController> self, float addWindowStart,
                                       float addWindowEnd, engine::Ref<engine::Transform> newChunk);
    static engine::Routine RunFinalCycleOut(engine::Ref<ZoomController> self,
                                            FinalCycleOutParameters parameters);

    int _currentChunkId = 1;
    int _centerChunkIt = 1;
    float _cycleNormalisedTime = 0.0f;
    bool _isCycling = false;
    bool _isFirstCycle = true;
    int _cycleStopChunkId = 0;
    float _defaultOrthographicSizeOut = 13.6f;
    float _defaultOrthographicSizeIn = 136.0f;
    std::vector<bool> _chunkNavEnabled;
    std::vector<ChunkCache> _chunkCaches;
    /// Per chunk index: switched on by the visibility pass of the current re-layout.
    std::vector<bool> _reactivated;
    std::vector<engine::Ref<SubtractedCharacterLocomotion>> _levelCharacters;
    /// An animated zoom or the final zoom-out is running; they share the cameras and the current chunk.
    bool _zoomRunning = false;
};
