#pragma once
// PlenvoGamesSdkTicker: the persistent scene object "PlenvoGamesSdk" that pumps the SDK layer once per
// frame, on the main thread: its per-frame step raises OnUpdate. Start-up makes it once.

#include "engine/core/behaviour.h"
#include "engine/threading/copy_on_write_list.h"
#include "plenvo-sdk/api/api_handlers.h"

namespace Plenvo::Games {

class PlenvoGamesSdkTicker final : public engine::Behaviour {
  public:
    static constexpr const char* kObjectName = "PlenvoGamesSdk";

    /// Makes the object, attaches the ticker, marks the object to persist across scene loads. A second
    /// call makes a second ticker.
    static PlenvoGamesSdkTicker* Create();

    /// Safe from any thread: the handler list is replaced, and a handler added during a raise runs
    /// from the next one.
    HandlerId AddOnUpdate(Action handler);
    void RemoveOnUpdate(HandlerId id);

    void Update() override;

  private:
    engine::CopyOnWriteList<Action> _onUpdate;
};

}  // namespace Plenvo::Games
