#pragma once
// Delay: waits a number of seconds of scaled game time, or a number of frames, then finishes.

#include <cstdint>
#include <string>

#include "engine/reflect/enum_names.h"
#include "game/logic/task_node.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace GameLogic {

class Delay : public TaskNode {
  public:
    enum class TimeUnit : std::int32_t { Seconds = 0, Frames = 1 };

    float time = 1.0f;
    TimeUnit timeUnits = TimeUnit::Seconds;

    void OnExecute() override;
    /// Seconds: finished once `time` seconds of game time have passed (never while time is stopped).
    /// Frames: finished once strictly more than `time` frames have passed since the start.
    void Tick() override;
    void FastForwardExecute() override { Finish(); }
    /// "Delay 1 s", "Delay 3 fr".
    std::string info() const override;
    std::string icon() const override { return "\xEF\x80\x97"; }  // U+F017

    /// "fr" for Frames, "s" otherwise.
    static std::string GetTimeUnitsString(TimeUnit unit) { return unit == TimeUnit::Frames ? "fr" : "s"; }

    static void RegisterType(engine::TypeBuilder<Delay>& builder);

  private:
    float _timeAtBegin = 0.0f;
    std::int32_t _frameAtBegin = 0;
};

}  // namespace GameLogic

template <>
struct engine::EnumNames<GameLogic::Delay::TimeUnit> {
    static constexpr engine::EnumName values[] = {{"Seconds", 0}, {"Frames", 1}};
};
