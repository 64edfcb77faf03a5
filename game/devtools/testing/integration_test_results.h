#pragma once
// IntegrationTestResults: where the integration tests report success: the runner (the host's
// play-through, or a test harness) reads it. A test reports its own object, and may report again on
// later frames; each report counts. Main thread only.

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
}

class IntegrationTestResults {
  public:
    static void ReportPassed(const engine::GameObject* testObject);
    /// How many reports the object of this name has made.
    static int PassCount(std::string_view objectName);
    static bool AnyPassed() { return !_passed.empty(); }
    static void Reset() { _passed.clear(); }

  private:
    static inline std::vector<std::string> _passed;
};
