#pragma once
// CumulativeTrigger_DEPRECATED: plays a bookmark on the n-th call of IncrementTrigger, once. Not a
// trigger: it neither polls nor is recorded. Kept for the levels that still use it.

#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace GameLogic {

class Bookmark;

class CumulativeTrigger_DEPRECATED : public engine::Behaviour {
  public:
    std::int32_t triggerCountLimit = 2;
    engine::Ref<Bookmark> bookmark;

    /// Counts a call; plays the bookmark when the count reaches the limit exactly. A replay jumps the
    /// count to the limit and plays it.
    void IncrementTrigger();

    std::int32_t triggerCount() const { return _triggerCount; }

    static void RegisterType(engine::TypeBuilder<CumulativeTrigger_DEPRECATED>& builder);

  private:
    std::int32_t _triggerCount = 0;
};

}  // namespace GameLogic
