#pragma once
// The guard of the sensors that ask other sensors (and, or, not). A sensor that reaches itself through
// the sensors it lists, directly or through others of these kinds, would ask itself without end: it is
// refused once, at its start step or its first ask, with one error line, and then never holds. Lists
// changed later into a loop are caught when the ask comes back round.

#include <string_view>

namespace GameLogic {
class Sensor;
}

namespace GameLogic::detail {

class SensorCycleGuard {
  public:
    /// Looks for the loop once, with one error line when it is found.
    void Check(const Sensor& owner, std::string_view kind);
    /// Whether the owner may ask its sensors now; a true answer is paired with Leave.
    bool Enter(const Sensor& owner, std::string_view kind);
    void Leave() { _asking = false; }

    bool refused() const { return _refused; }

  private:
    void Refuse(const Sensor& owner, std::string_view kind);

    bool _checked = false;
    bool _refused = false;
    bool _asking = false;
};

/// Whether the sensor is reached again from the sensors it lists.
bool ListsItself(const Sensor& sensor);

}  // namespace GameLogic::detail
