#pragma once
// WorldBase: the common base of the hosts that make one walkable face from a scene object. The
// designer fields are copied into the face by the hosts that make one of their own kind.

#include <memory>

#include "engine/core/behaviour.h"
#include "game/world/nav/nav_face.h"

class WorldBase : public engine::Behaviour {
  public:
    WorldBase();
    ~WorldBase() override;

    NavFace::NavFaceType navFaceType = NavFace::NavFaceType::Flat;
    NavFace::NavAudioType navAudioType = NavFace::NavAudioType::Default;
    bool hasManualDepthOffset = false;
    float manualDepthOffset = 0.0f;

    /// The host's face; null until it is made. Valid while the host lives.
    NavFace* navFace() const { return _navFace.get(); }

    /// Does nothing.
    void Highlight() {}

  protected:
    /// The host owns its face; destroying it takes the face out of the graph.
    std::unique_ptr<NavFace> _navFace;
    bool _highlight = false;
    float _highlightTimer = 0.0f;
};
