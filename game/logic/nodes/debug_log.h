#pragma once
// DebugLog: writes its text to the game's log as an error; the Normal and Warning levels write nothing.

#include <cstdint>
#include <string>

#include "engine/reflect/enum_names.h"
#include "game/logic/task_node.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace GameLogic {

class DebugLog : public TaskNode {
  public:
    enum class LogType : std::int32_t { Normal = 0, Warning = 1, Error = 2 };

    std::string log = "Hello World";
    LogType logType = LogType::Normal;

    void OnExecute() override;
    void FastForwardExecute() override { OnExecute(); }
    std::string info() const override { return log; }
    std::string icon() const override { return "\xEF\x8A\x92"; }  // U+F292

    static void RegisterType(engine::TypeBuilder<DebugLog>& builder);
};

}  // namespace GameLogic

template <>
struct engine::EnumNames<GameLogic::DebugLog::LogType> {
    static constexpr engine::EnumName values[] = {{"Normal", 0}, {"Warning", 1}, {"Error", 2}};
};
