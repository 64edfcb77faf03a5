#pragma once
// SampleSceneEnd: the sample game's stand-in for a level scene's puzzle: the scene ends itself through
// its game flow service once it has played a given number of frames after its title card.

#include "engine/core/behaviour.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class SampleSceneEnd : public engine::Behaviour {
  public:
    /// Frames the scene plays before it ends.
    int playFrames = 60;

    void Update() override;

    bool ended() const { return _ended; }

    static void RegisterType(engine::TypeBuilder<SampleSceneEnd>& builder);

  private:
    int _frames = 0;
    bool _ended = false;
};
