#pragma once
// LevelSelectWheelController: the turning drum of the level select, a regular polygon of
// numFacesOnWheel faces seen edge-on. The player drags the scroll mover; a translate-to-rotate gear
// turns the drum (the gear's output) so that one notch of scroll is one face. Only a window of faces
// around the front is on the drum: as it turns, faces come off the hidden container ahead of the
// motion and go back behind it.
//
// A plain record kept inside the level select's controller, which calls Start() from its start step
// and LateUpdate() from its late step. Start() must run before any layout: the notch separation it
// sets is what the gear multiplier and every face scroll are computed from.

#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
class Camera;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine
class Mover;
class GearDriver;
class LevelSelectWheelFace;
class LevelSelectMandalaButton;

class LevelSelectWheelController {
  public:
    using FaceList = std::vector<engine::Ref<LevelSelectWheelFace>>;

    /// The translating mover the player drags; its displacement is the scroll.
    engine::Ref<Mover> scrollMover;
    /// Scroll mover in, drum out (translate to rotate).
    engine::Ref<GearDriver> rotatorGearDriver;
    /// Parent of every face not on the drum.
    engine::Ref<engine::Transform> hiddenFacesContainer;
    /// The reference camera: the notch separation scales with the current camera's size over its size.
    engine::Ref<engine::Camera> actualSceneCamera;
    FaceList beforeSplitFaces;
    FaceList leftSplitFaces;
    FaceList rightSplitFaces;
    FaceList afterSplitFaces;
    FaceList endBlankFaces;
    /// Sides of the drum.
    int numFacesOnWheel = 5;
    /// Length of one side, world units.
    float faceHeight = 11.0f;
    /// Kept for the scene; nothing reads them.
    int layoutButton1 = 0;
    int layoutButton2 = 0;
    int layoutButton3 = 0;
    /// The order last given to ArrangeFaces; a face's position in it is its slot.
    FaceList orderedFaces;

    void Start();
    void LateUpdate();

    /// The scroll at which the face is centred.
    float GetFaceScroll(const LevelSelectWheelFace& face) const;
    /// 0 when the face is centred, +-1 one face away.
    float GetFaceCenterednessParam(const LevelSelectWheelFace& face) const;
    bool IsFaceVisible(const LevelSelectWheelFace& face) const;
    /// The scroll jumps to the face at once; the drum follows at the gear's next step.
    void SetRotation(const LevelSelectWheelFace& face);
    /// The scroll's upper limit: two world units beyond the face (not one notch).
    void SetMaxRotation(const LevelSelectWheelFace& face);
    /// Eases the scroll to the face over scrollTime seconds through the scroll mover's ease driver.
    engine::Routine ScrollToButton(engine::Ref<LevelSelectWheelFace> face, float scrollTime);
    /// The same, to the face the button stands on.
    engine::Routine ScrollToButton(LevelSelectMandalaButton* button, float scrollTime);
    /// Distance from the drum's axis to the middle of a side.
    float CalculateRadius() const;

    void ArrangeFaces(const FaceList& faces);
    void SetFaceVisibility(int faceSlotIdx, bool visible);
    /// Swaps one face per boundary crossed between the two drum angles (degrees), in order.
    void UpdateFaceVisibility(float currAngle, float lastAngle);

    void LayOutRotatorBeforeSplit();
    void LayOutRotatorAfterSplit();
    /// Lays the after-split order out in a straight line (a development view); changes nothing else.
    void LayOutRotatorInALine();

    /// The drum: the gear's output (or the mover on the gear's object before the gear has started).
    Mover* Drum() const;
    /// Degrees per face.
    float Step() const;

    static void RegisterType(engine::TypeBuilder<LevelSelectWheelController>& builder);

  private:
    FaceList AfterSplitOrder() const;

    float _lastRotatorAngle = 0.0f;
    int _numFacesBeforePrelude = 2;
};
