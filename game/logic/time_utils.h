#pragma once
// TimeUtils: a fixed frame time for developer test scripts that step logic by hand.

namespace GameLogic {

class TimeUtils {
  public:
    /// 1/60 s (the float 0.016666668).
    static inline float fixedDeltaTime = 1.0f / 60.0f;

    static float deltaTime() { return fixedDeltaTime; }
};

}  // namespace GameLogic
