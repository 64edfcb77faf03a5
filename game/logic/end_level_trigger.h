#pragma once
// EndLevelTrigger: a trigger that ends the scene through the game flow a short delay after it fires on.
// Its firing itself plays and publishes nothing.

#include <limits>

#include "engine/core/object.h"
#include "game/logic/base_trigger.h"

class GameFlowService;

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace GameLogic {

class EndLevelTrigger : public BaseTrigger {
  public:
    /// Seconds of game time between the firing and the end of the scene.
    float delayBeforeEnd = 0.5f;

    /// The trigger's start step, then the scene's flow service.
    void Start() override;
    /// The polling, then the end of the scene once the delay has passed (once; never without a flow
    /// service).
    void Update() override;

    static void RegisterType(engine::TypeBuilder<EndLevelTrigger>& builder);

  protected:
    void TriggerOn() override;

  private:
    engine::Ref<GameFlowService> _gameFlowService;
    bool _wantEndLevel = false;
    float _timeForEndLevel = std::numeric_limits<float>::max();
    bool _hasBeenTriggered = false;
};

}  // namespace GameLogic
