#pragma once
// TotemCharacter: a block the player drags across walkable faces. It is a locomotion, so characters,
// sensors and navigation see the face it stands on, and a touch driver: while a finger drags it, it
// moves to the neighbouring flat face whose screen position lies nearest the finger, one face at a time
// at a fixed speed. Neighbours are found as the linker finds links, from edges that meet on screen, so a
// totem can cross onto a surface that only touches its own on screen. Characters may stand on the
// totem's own faces and ride it.
//
// Which faces belong to which totem is answered scene-wide: every totem of the scene is gathered at
// set-up, so a totem never rolls onto another totem that carries a character.

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/vector3.h"
#include "game/characters/base_character_locomotion.h"
#include "game/characters/totem_face_interpolator.h"
#include "game/foundation/input/i_hoverable.h"
#include "game/foundation/input/i_touch_driver.h"
#include "game/mechanisms/mover/doortem_glow.h"
#include "game/world/nav/nav_edge_connection_results.h"

namespace engine {
class ParticleSystem;
template <class T>
class TypeBuilder;
}  // namespace engine
class Doortem;
class NavEdgeHolder;
class NavFaceHolder;
class TotemNavUpdater;

class TotemCharacter : public BaseCharacterLocomotion, public ITouchDriver, public QNCommon::IHoverable {
  public:
    static constexpr std::size_t kBaseEdgeCount = 4;
    /// Slots in a totem's face record.
    static constexpr std::size_t _navFacesPerTotem = 17;
    /// The blocker type bit that stops totems.
    static constexpr std::int32_t kTotemBlockerType = 4;
    /// Particles emitted when a move starts.
    static constexpr int kMoveParticleCount = 3;

    TotemCharacter();

    /// Faces per second; a move lasts 1/speed seconds (1 s when speed is 0 or less).
    float speed = 10.0f;
    /// The markers of the four base edges (bottom edges of the probe faces).
    std::array<engine::Ref<NavEdgeHolder>, kBaseEdgeCount> navEdges{};
    engine::Ref<NavFaceHolder> topNavFace;
    DoortemGlow glow;
    engine::Ref<engine::ParticleSystem> moveParticles;
    std::string totemStartMovingAudioEvent = "totem_move_start";
    std::string totemStopMovingAudioEvent = "totem_move_stop";
    engine::Ref<TotemNavUpdater> totemNavUpdator;
    /// The drag switch.
    bool enableTotemLocomotion = true;
    /// A finger is down on the totem (the glow reads it).
    bool touched = false;

    bool dragActive() const { return _dragActive; }
    bool needsSetup() const { return _needsSetup; }
    /// No move in progress.
    bool atRest() const { return _totemFaceInterpolator.hasFinished(); }
    const TotemFaceInterpolator& interpolator() const { return _totemFaceInterpolator; }
    TotemFaceInterpolator& interpolator() { return _totemFaceInterpolator; }
    /// For each base edge, the edge of a neighbouring face it currently meets on screen, or none.
    const std::array<NavEdge*, kBaseEdgeCount>& adjacentNavEdges() const { return _adjacentNavEdges; }
    /// Base edge i's edge; none when the marker is unset or has no edge.
    NavEdge* BaseEdge(std::size_t i) const;
    /// The faces of the totem's face holders, in hierarchy order (at most _navFacesPerTotem).
    const std::vector<NavFace*>& recordedFaces() const { return _navFaces; }
    /// Every totem of the scene (this one included), gathered at set-up; this totem's place in it.
    const std::vector<engine::Ref<TotemCharacter>>& allTotemCharacters() const { return _allTotemCharacters; }
    int totemId() const { return _totemId; }
    int totemCount() const { return _totemCount; }

    // ---- Frame steps -------------------------------------------------------------------------------
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    /// Editor drawing: the step's faces, the adjacent edges' faces, and the rider warning.
    void OnDrawGizmos() const;

    // ---- Locomotion --------------------------------------------------------------------------------
    /// True while some other locomotion that itself says true is on top of the totem.
    bool shouldRetractHandles() const override;
    void Teleport(NavFace* destination, engine::Quaternion totemRotation) override;
    /// With a facing transform, its rotation; without, the current rotation turned upright on the face.
    void Teleport(NavFace* destination, engine::Transform* facingDir) override;
    /// False for the totem itself; else the character stands on one of the totem's faces, or steps from
    /// or onto one.
    bool IsCharacterOnTop(const BaseCharacterLocomotion* character) const;
    /// Some other locomotion is on top.
    bool CarriesCharacter() const;
    /// The totem of the scene whose face record holds the face; none.
    TotemCharacter* DoesFaceBelongToAnyTotem(const NavFace* face) const;
    bool OwnsFace(const NavFace* face) const;

    void UpdateAdjacentEdges();
    /// Chooses the neighbour nearest the finger and starts the move; false when none starts.
    bool CalculateNextStep();
    void MoveFromTo(NavFace* fromFace, NavEdge* fromEdge, NavFace* toFace, NavEdge* toEdge);

    // ---- ITouchDriver ------------------------------------------------------------------------------
    void TouchBegan(GameTouch& touch) override;
    void TouchStationary(GameTouch&) override {}
    void TouchMoved(GameTouch& touch) override;
    void TouchEnded(GameTouch& touch) override;
    void OnTap(GameTouch&) override {}
    bool Enabled() override { return enableTotemLocomotion; }
    bool CanHandleTap(GameTouch&) override { return false; }
    bool CanHandleDrag(GameTouch&) override { return enableTotemLocomotion; }
    std::string GetDriverName() override;

    // ---- IHoverable --------------------------------------------------------------------------------
    void OnHover() override { glow.OnHover(); }
    void OnHoverEnd() override {}

    static void RegisterType(engine::TypeBuilder<TotemCharacter>& builder);

  private:
    void SetUp();
    void RecordFaces();
    NavFace* NearestFaceNotOwn(engine::Vector3 point) const;
    void OnTotemReachedBoundary(float overflow);
    /// The locomotion step stands on the interpolator's current face, so others see the totem there.
    void SetPublicStep();
    void ApplyTransform();
    bool TopFacesCamera() const;
    bool IsBlockedForTotems(const NavEdge* a, const NavEdge* b) const;
    bool IsDestinationFaceValid(const NavFace* face) const;
    NavEdge* FindAdjacentEdge(NavEdge* baseEdge);

    engine::Vector3 _targetScreenPos{0.0f, 0.0f, 0.0f};
    engine::Vector3 _touchToTotemBaseOffset{0.0f, 0.0f, 0.0f};
    bool _dragActive = false;
    std::vector<engine::Ref<BaseCharacterLocomotion>> _allCharacters;
    bool _needsSetup = true;
    bool _needsTeleport = true;
    std::array<NavEdge*, kBaseEdgeCount> _adjacentNavEdges{};
    NavEdgeConnectionResults _tempConnectonResult;
    TotemFaceInterpolator _totemFaceInterpolator{this};
    int _totemId = -1;
    int _totemCount = 0;
    std::vector<engine::Ref<TotemCharacter>> _allTotemCharacters;
    std::vector<NavFace*> _navFaces;
    bool _facesRecorded = false;
    bool _finishedMovingLastFrame = true;
    bool _totemIsLocomoting = false;
    /// Scratch list of the adjacency scan, sized once for a zone and all its neighbours full.
    std::vector<NavEdge*> candidateEdgeHolder;
    engine::Ref<Doortem> _doortem;
};
