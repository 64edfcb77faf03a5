#pragma once
// BooleanMethodCondition: a boolean query and the answer it must give for the condition to hold.

#include <cstdint>
#include <string>

#include "engine/reflect/enum_names.h"
#include "game/logic/boolean_method_info.h"

namespace GameLogic {

class BooleanMethodCondition {
  public:
    enum class TrueOrFalse : std::int32_t { True = 0, False = 1 };

    BooleanMethodInfo variable;
    TrueOrFalse variableIs = TrueOrFalse::True;

    bool Evaluate(const std::string& errorContext = {}) {
        return variable.Invoke(errorContext) == (variableIs == TrueOrFalse::True);
    }

    static void RegisterType(engine::TypeBuilder<BooleanMethodCondition>& builder);
};

}  // namespace GameLogic

template <>
struct engine::EnumNames<GameLogic::BooleanMethodCondition::TrueOrFalse> {
    static constexpr engine::EnumName values[] = {{"True", 0}, {"False", 1}};
};
