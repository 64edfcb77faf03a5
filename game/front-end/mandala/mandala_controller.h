#pragma once
// MandalaController: the component behind a mandala, a radially symmetric line figure drawn around the
// controller's centre (Create use) or replayed from a stored line (Display use). It holds the figure's
// settings and drawing state, which its followers and pens read, and the process-wide collection of
// saved mandalas that the progress service loads before the progress and saves after it.
//
// The drawing plane is the local X-Y plane, centre at the origin, angles in degrees from up towards +X.

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/routine.h"
#include "engine/math/animation_curve.h"
#include "engine/math/color.h"
#include "engine/math/ray.h"
#include "engine/reflect/enum_names.h"
#include "game/foundation/input/i_touch_driver.h"
#include "game/front-end/mandala/mandala_input_history.h"
#include "game/front-end/mandala/mandala_input_point.h"
#include "game/front-end/mandala/polar_coordinates.h"
#include "tavik-common/core/General/serializable_dictionary.h"

namespace engine {
class Animation;
class AnimationClip;
class Material;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine
namespace GameLogic {
class Bookmark;
}  // namespace GameLogic
class MandalaFollower;
class MandalaLayout;
class MandalaPen;

class MandalaController : public engine::Behaviour, public ITouchDriver {
  public:
    enum class Usage : std::int32_t { Create = 0, Display = 1 };
    enum class LoopMode : std::int32_t { Wrap = 0, NoLoop = 1, PingPong = 2 };
    enum class HistoryGenerator : std::int32_t { None = 0, Spiral = 1, Circle = 2 };

    using SavedMandalas = TavikCommon::SerializableDictionary<std::string, MandalaInputHistory>;

    static constexpr const char* AUDIO_EVENT_DRAWSTART = "mandala_draw_start";
    static constexpr const char* AUDIO_EVENT_DRAWSTOP = "mandala_draw_stop";
    static constexpr const char* AUDIO_EVENT_REVERSESTART = "mandala_draw_reverse_start";
    static constexpr const char* AUDIO_EVENT_REVERSESTOP = "mandala_draw_reverse_stop";
    static constexpr const char* AUDIO_EVENT_COMPLETE = "mandala_complete";
    static constexpr const char* AUDIO_EVENT_COMPLETE_RELEASE = "mandala_complete_release";
    static constexpr const char* AUDIO_PARAM_DISTANCEFROMCENTRE = "mandala_distance_from_centre";
    static constexpr const char* AUDIO_PARAM_COMPLETIONAMOUNT = "mandala_completion_amount";
    static constexpr const char* AUDIO_PARAM_DRAWSPEED = "mandala_draw_speed";
    static constexpr float AUDIO_PARAM_DRAWSPEED_FACTOR = 3.0f;

    // ---- Set in the scene --------------------------------------------------------------------------
    /// Key of this mandala in the saved collection.
    std::string mandalaName;
    /// Parent of the figure's followers and pens.
    engine::Ref<engine::Transform> mandalaParent;
    /// Parent of the back copy of the figure.
    engine::Ref<engine::Transform> mandalaParentBackProjection;
    /// Optional description of the figure.
    engine::Ref<MandalaLayout> layout;
    bool hideWhenBackface = true;
    engine::Ref<engine::GameObject> mandalaDepthMask;
    /// Length of line shown behind the tip.
    float visibleLength = 20.0f;
    /// Line length at which a drawing is complete; 0 or less: never.
    float completionLength = 80.0f;
    float minFollowDistance = 1.0f;
    /// Also normalises input positions.
    float maxFollowDistance = 6.0f;
    /// Scale applied to every follower radius.
    float displayScale = 1.0f;
    Usage usage = Usage::Create;
    float initialFollowDistance = 5.0f;
    float touchDownPushDistance = 0.4f;
    float touchProxyRadius = 3.0f;
    float lineRewindSpeed = 8.0f;
    float lineRewindSpeedExponent = 2.0f;
    engine::Ref<engine::Animation> progressAnimation;
    engine::Ref<engine::AnimationClip> progressAnimationClip;
    bool continueDrawingAfterCompletion = false;
    engine::Ref<GameLogic::Bookmark> onCompletedBookmark;
    engine::Ref<GameLogic::Bookmark> endSceneBookmark;
    engine::Color initialLineColor = engine::Color::white;
    engine::Color starDoneLineColor = engine::Color::white;
    engine::Color completeLineColor = engine::Color::white;
    bool playOnStart = false;
    /// Line length travelled per second in Display use; negative runs backwards.
    float displaySpeed = 10.0f;
    float displayStartLength = 0.0f;
    LoopMode loopMode = LoopMode::Wrap;
    float pingPongEndLength = 5.0f;
    HistoryGenerator generateHistory = HistoryGenerator::None;
    /// The line being drawn or shown.
    MandalaInputHistory lineHistory;
    bool saveMandalaHistory = true;
    /// Shorter movements move the last point instead of adding one.
    float minSegmentLength = 0.2f;

    // ---- Run-time state read by the figure ---------------------------------------------------------
    bool drawMandalaInThreeDee() const { return _drawMandalaInThreeDee; }
    void SetDrawMandalaInThreeDee(bool value) { _drawMandalaInThreeDee = value; }
    /// The 4D animation is running.
    bool isAnimatingMandalaPoints = false;
    float mandalaAnimationAbsoluteElapsedTime = 0.0f;
    /// The 4D clock's eased value.
    float mandalaAnimationElapsedTime = 0.0f;
    /// A finger is drawing.
    bool hasInput = false;

    // ---- The saved mandalas ------------------------------------------------------------------------
    /// Writes the collection to the mandala file.
    static void SaveMandalasToDisk();
    /// Empties the collection, then refills it from the mandala file when there is one.
    static void LoadMandalasFromDisk();
    /// The process-wide collection itself; emptied by the engine's reset.
    static SavedMandalas& GetSavedMandalas();

    // ---- Life cycle --------------------------------------------------------------------------------
    void OnEnable() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    // ---- Touch driver (Create use only) -------------------------------------------------------------
    void TouchBegan(GameTouch& touch) override;
    void TouchStationary(GameTouch&) override {}
    void TouchMoved(GameTouch& touch) override;
    void TouchEnded(GameTouch& touch) override;
    void OnTap(GameTouch&) override {}
    bool Enabled() override { return usage == Usage::Create; }
    bool CanHandleTap(GameTouch&) override { return false; }
    bool CanHandleDrag(GameTouch&) override { return usage == Usage::Create; }
    bool CanHandleMultiTouch() const { return false; }
    std::string GetDriverName() override;
    /// Where the camera ray meets the drawing plane, in the controller's local space.
    engine::Vector3 RayToInteractionPlane(const engine::Ray& ray) const;

    // ---- The figure --------------------------------------------------------------------------------
    /// True when the controller's forward and the current camera's forward make a positive dot product.
    bool FacingCamera() const;
    /// Chooses the visible window of the line and redraws every pen over it.
    void UpdateLines();
    /// Places every follower on the window's tip.
    void UpdateFollowers();
    void UpdateLinesAndFollowers() {
        UpdateLines();
        UpdateFollowers();
    }
    void ShowMandala() { SetShowMandala(true); }
    void HideMandala() { SetShowMandala(false); }
    /// Nothing when the value is unchanged.
    void SetShowMandala(bool value);
    void ShowLineIsComplete();
    /// Plays the completion bookmark, settles the pens and asks photo mode for a capture.
    void EndDrawing();
    /// Plays endSceneBookmark when set.
    void EndScene();
    void StartPulse();
    void StopPulse();
    /// The radius factor that brings the visible part of the line out to maxFollowDistance; 1 when empty.
    float GetNormalizedDisplayScale() const;
    void NormaliseMandalaSizeBasedOnVisiblePoints();
    /// The width multiplier of every pen's line renderer, back pens included.
    void SetPenScale(float newScale);
    /// Turns the figure's depth on, settles the back pens, shows the depth mask and, with the layout's
    /// 4D animation on, starts its clock at 0.
    void ThreeDimensionaliseMandala();

    // ---- Routines that level logic runs by name (each resumes once a frame) -------------------------
    /// Display use with a line only: starts the replay at normalisedStart (0..1) of the line's last
    /// length, at `speed` in `loopMode`; with NoLoop and waitToFinish it ends when the display completes.
    engine::Routine PlayMandala(float normalisedStart, float speed, LoopMode mode, bool waitToFinish);
    /// Draws the last visible length of the line on in `time` seconds while the figure's radius grows
    /// from fromMaxDistance to maxFollowDistance, then completes.
    engine::Routine DrawOn(float time, float fromMaxDistance, bool scaleWithNormalisedDistance);
    /// Eases every pen's width from startScale to targetScale over `duration` through the curve.
    engine::Routine ScaleMandala(float startScale, float targetScale, float duration,
                                 engine::AnimationCurve scaleCurve);

    // ---- The line ----------------------------------------------------------------------------------
    /// Fills the point from a local position; its lineLength stays as it was.
    void SetPointFromInputPosition(MandalaInputPoint& point, engine::Vector3 position) const;
    void AddPoint(engine::Vector3 position);
    void UpdateLastPoint(engine::Vector3 newPosition);
    /// Applies a finger's motion as a polar change of the pen's position; adds a point once the pen is
    /// more than minSegmentLength from the point before the last, else moves the last one.
    void ApplyInputDelta(engine::Vector3 toLocalPos, engine::Vector3 fromLocalPos);
    /// The offset from the last point to where the polar change from lastInputPos to currInputPos
    /// takes it, the angle change brought into (-180, 180].
    engine::Vector3 ConvertInputDeltaToDriverDelta(engine::Vector3 currInputPos,
                                                   engine::Vector3 lastInputPos) const;
    static float GetFollowAngle(engine::Vector3 inputPos) {
        return PolarCoordinates::GetAngleFromPos(inputPos);
    }
    static float GetFollowDistance(engine::Vector3 inputPos) { return inputPos.magnitude(); }

    float tipParam() const { return _tipParam; }
    const MandalaInputPoint& tipInputPoint() const { return _tipInputPoint; }
    const MandalaInputPoint& behindTipInputPoint() const { return _behindTipInputPoint; }
    PolarCoordinates inputPolar() const { return _inputPolar; }
    bool isComplete() const { return _isComplete; }
    const std::vector<MandalaPen*>& pens() const { return _pens; }
    const std::vector<MandalaFollower*>& followers() const { return _followers; }
    const std::vector<MandalaPen*>& backPens() const { return _pensBackThreeDee; }
    const std::vector<MandalaFollower*>& backFollowers() const { return _followersBackThreeDee; }
    engine::Transform* normalFollowerGroup() const { return _normalFollowerGroup.Get(); }
    engine::Transform* mirroredFollowerGroup() const { return _mirroredFollowerGroup.Get(); }
    /// The window UpdateLines drew last: first and last index (end -1 for none).
    int windowStart() const { return _windowStart; }
    int windowEnd() const { return _windowEnd; }

    static void RegisterType(engine::TypeBuilder<MandalaController>& builder);

  private:
    void InitMaterials(engine::Material* baseLineMaterial);
    void SetUpPen(MandalaPen* pen);
    void SpawnBackProjection();
    void GroupKaleidoscopeFollowers();
    void AnimateFourDee();
    /// The name of the level whose scene list holds the active scene; empty when none is found.
    static std::string FindLevelName();
    /// Stores the line under mandalaName when saving; `replaceOnly` writes only over an entry the
    /// collection still holds (a load for another account may have emptied it since).
    void StoreLine(bool replaceOnly);
    void GenerateHistory();
    void DisplayStep();
    void CreateStep();
    void StartRewind();
    bool TouchRay(engine::Vector2 screen, engine::Ray& ray) const;
    void UpdateMandalaVisibility();

    static engine::Routine RunPlayMandala(engine::Ref<MandalaController> self, float normalisedStart,
                                          float speed, LoopMode mode, bool waitToFinish);
    static engine::Routine RunDrawOn(engine::Ref<MandalaController> self, float time, float fromMaxDistance,
                                     bool scaleWithNormalisedDistance);
    static engine::Routine RunScaleMandala(engine::Ref<MandalaController> self, float startScale,
                                           float targetScale, float duration,
                                           engine::AnimationCurve scaleCurve);

    int _windowStart = 0;
    int _windowEnd = -1;
    MandalaInputPoint _prevInputPoint;
    MandalaInputPoint _tipInputPoint;
    MandalaInputPoint _behindTipInputPoint;
    float _tipParam = 1.0f;
    engine::Ref<engine::Material> _lineMaterial;
    engine::Ref<engine::Material> _completeMaterial;
    bool _hasStarted = false;
    bool _isComplete = false;
    bool _isCompleteAndReleased = false;
    /// The line went into the saved collection at completion.
    bool _lineSaved = false;
    std::vector<MandalaFollower*> _followers;
    std::vector<MandalaPen*> _pens;
    std::vector<MandalaFollower*> _followersBackThreeDee;
    std::vector<MandalaPen*> _pensBackThreeDee;
    PolarCoordinates _inputPolar;
    float _rewindStartTime = 0.0f;
    float _completionParam = 0.0f;
    bool _showMandala = true;
    engine::Ref<engine::Transform> _normalFollowerGroup;
    engine::Ref<engine::Transform> _mirroredFollowerGroup;
    bool _drawMandalaInThreeDee = false;
};

template <>
struct engine::EnumNames<MandalaController::Usage> {
    static constexpr engine::EnumName values[] = {{"Create", 0}, {"Display", 1}};
};
template <>
struct engine::EnumNames<MandalaController::LoopMode> {
    static constexpr engine::EnumName values[] = {{"Wrap", 0}, {"NoLoop", 1}, {"PingPong", 2}};
};
template <>
struct engine::EnumNames<MandalaController::HistoryGenerator> {
    static constexpr engine::EnumName values[] = {{"None", 0}, {"Spiral", 1}, {"Circle", 2}};
};
