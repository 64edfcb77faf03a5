#pragma once
// KVRButtonAnalytics: the special chapter's two analytics buttons, bound to its content and petition
// link controls.

#include "engine/core/behaviour.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class KVRButtonAnalytics : public engine::Behaviour {
  public:
    /// Posts "kvr_open_content".
    void SendOpenContentEvent();
    /// Posts "kvr_click_in_petition".
    void SendClickOnPetitionLink();

    static void RegisterType(engine::TypeBuilder<KVRButtonAnalytics>& builder);
};
