#pragma once
// TweenAction: a CallMethod aimed at the scene's tween service, whatever component was authored. Its
// calls are the service's routines, which the node waits for; under the replay flag a tween ends in its
// first step, so the node finishes within the call.

#include <string>

#include "engine/core/object.h"
#include "game/logic/call_method.h"

class TweenService;

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace GameLogic {

class TweenAction : public CallMethod {
  public:
    /// Found at the start step; not stored.
    engine::Ref<TweenService> _tweenService;

    /// Aims the serializer at the scene's tween service, then the CallMethod set-up.
    void OnInit() override;
    /// The name, else "TweenAction".
    std::string info() const override;
};

}  // namespace GameLogic
