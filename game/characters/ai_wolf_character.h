#pragma once
// AIWolfCharacter: a walker that watches the faces in front of it and around it, and charges at and
// follows a character that steps into view (its check behaviour at 50, under any walk or animation
// command). It keeps its heading relative to the face it stands on, and carries a blocker object onto
// the face it blocks. Its presence on a character makes the stepped locomotion move every step
// procedurally, stairs and ladders included.

#include <memory>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/particle_system.h"
#include "game/characters/ai_walker_character.h"
#include "game/characters/ai_wolf_check_character_behaviour.h"

class CharacterLocomotion;
class NavFace;

class AIWolfCharacter : public AIWalkerCharacter {
  public:
    static constexpr int kWolfCheckPriority = 50;

    /// Placed on the face the wolf blocks; may be none.
    engine::Ref<engine::Transform> characterBlocker;
    float chargeSpeed = 4.0f;
    float waitTimeInAlert = 1.0f;
    /// Shown while alert / while watching.
    engine::Ref<engine::Transform> standGeometry;
    engine::Ref<engine::Transform> sitGeometry;
    engine::Ref<engine::ParticleSystem> alertParticles;
    engine::Ref<engine::ParticleSystem> lostParticles;
    /// The watch radius in links.
    int alernessRadius = 2;
    /// The face the blocker marks while charging; none puts it on the wolf's own face.
    NavFace* currentBlockerTarget = nullptr;
    /// The heading relative to the face stood on.
    engine::Quaternion relativeOrientationToFace = engine::Quaternion::identity;
    engine::Ref<CharacterLocomotion> characterBeingChased;

    AIWolfCharacter();
    ~AIWolfCharacter() override;

    /// Keeps the rotation the wolf was placed with: the stepped locomotion's start step turns it along its
    /// face's first edge, whichever start step runs first.
    void Awake() override;
    /// The walker start step, then the watch at 50 with the wolf's speeds, the heading relative to the
    /// nearest face and the blocker's offset. A wolf on another kind of locomotion gets no watch.
    void Start() override;
    /// The root selector, then the heading kept relative to the current face.
    void Update() override;
    /// The blocker onto the blocked face.
    void LateUpdate() override;

    void PlayAlertParticles();
    void PlayLostParticles();

    /// None before the start step, or on another kind of locomotion.
    CharacterLocomotion* characterLocomotion() const { return _characterLocomotion.Get(); }
    AIWolfCheckCharacterBehaviour* wolfCheckCharacterBehaviour() const {
        return _wolfCheckCharacterBehaviour.get();
    }
    engine::Vector3 faceBlockerOffset() const { return _faceBlockerOffset; }

    static void RegisterType(engine::TypeBuilder<AIWolfCharacter>& builder);

  private:
    engine::Ref<CharacterLocomotion> _characterLocomotion;
    std::unique_ptr<AIWolfCheckCharacterBehaviour> _wolfCheckCharacterBehaviour;
    engine::Vector3 _faceBlockerOffset = engine::Vector3::zero;
    engine::Quaternion _placedRotation = engine::Quaternion::identity;
};
