#pragma once
// TrailRenderer: a trail behind a moving object, kept as state (its material comes from Renderer).

#include "engine/render/renderer.h"

namespace engine {

class TrailRenderer final : public Renderer {
  public:
    /// Seconds a trail point lives.
    float time = 5.0f;
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    bool emitting = true;

    int positionCount() const { return _positionCount; }
    /// Removes every trail point.
    void Clear() { _positionCount = 0; }

  private:
    int _positionCount = 0;
};

}  // namespace engine
