#pragma once
// NavIndicator: the tap ping. It plays its particle systems on the chosen face, keeps them on that face
// while the face moves, and lets go of the face once both systems have stopped.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/particle_system.h"

class NavFace;

class NavIndicator : public engine::Behaviour {
  public:
    /// How far the world-space ping is pulled towards the camera, so the face does not hide it.
    static constexpr float kCameraPull = 0.15f;
    /// How far beyond the near clip plane the front ping is drawn.
    static constexpr float kFrontDepthBeyondNearClip = 1.0f;

    engine::Ref<engine::ParticleSystem> worldSpaceParticle;
    engine::Ref<engine::ParticleSystem> panSpaceParticles;
    engine::Ref<engine::Transform> panSpaceRoot;
    std::string positiveAudioEvent;
    /// Kept for scene data; nothing posts it.
    std::string negativeAudioEvent;

    /// The scene's indicator; none before its set-up or once destroyed.
    static NavIndicator* Instance() { return _instance.Get(); }
    /// The face being pinged; null when idle. Cleared as soon as the face leaves the graph.
    NavFace* navFace() const { return _navFace; }

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    /// Nothing for no face.
    virtual void PlayNavPing(NavFace* face);
    void UpdateParticleSystemPositions();
    void Clear();

    static void RegisterType(engine::TypeBuilder<NavIndicator>& builder);

  private:
    NavFace* _navFace = nullptr;
    engine::Vector3 _cameraDirection{0.0f, 0.0f, 0.0f};

    static inline engine::Ref<NavIndicator> _instance;
};
