#pragma once
// PrintInfo: a development label of the active scene's file and the local date and time, written when
// a control or scene logic asks.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

class PrintInfo : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> sceneName;
    engine::Ref<engine::Text> dateTime;

    void UpdateInfo();

    static void RegisterType(engine::TypeBuilder<PrintInfo>& builder);
};
