#pragma once
// WobbleMotion: a short damped spring that carries a lightly touched slider to a target displacement.
// It advances by the engine's fixed time step once a frame, whatever the frame time, so it runs slower
// in real time at low frame rates.

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class WobbleMotion {
  public:
    float followSpringConstant = 100.0f;
    float damping = 0.7f;
    /// The rate every wobble starts with, units per second, always toward larger values.
    float initVelocity = 3.0f;
    /// Rate and distance to the target below which the wobble is over.
    float epsilon = 0.05f;

    float targetDisplacement = 0.0f;

    void Begin(float target, float currentDisplacement, float minLimit, float maxLimit);
    /// One fixed step; returns the new displacement, kept inside the limits (the rate reverses there).
    float Advance();
    bool Stationary() const;
    float CalculateDamping() const;

    float previousVelocity() const { return _previousVelocity; }
    float currentDisplacement() const { return _currentDisplacement; }

    static void RegisterType(engine::TypeBuilder<WobbleMotion>& builder);

  private:
    float _previousVelocity = 0.0f;
    float _currentDisplacement = 0.0f;
    float _minDisplacement = 0.0f;
    float _maxDisplacement = 0.0f;
};
