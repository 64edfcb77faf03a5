#pragma once
// SamplePlenvoLogin: the package's example of a launcher. It runs the splash fade at its start; its
// sign-in callback synchronises the save slots and then reads the first slot's data. The game does not
// use it, and nothing registers its callbacks: a launcher built on it hands OnAuthenticated to
// CloudService::Authenticate and AuthenticatedDelegate to PlenvoProfileHandler::OnAuthenticated.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/threading/copy_on_write_list.h"
#include "tavik-common/cloud-core/cloud_callbacks.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace TavikCommon::PlenvoGames {

class CanvasGroupFader;

class SamplePlenvoLogin : public engine::Behaviour {
  public:
    engine::Ref<CanvasGroupFader> _canvasGroupFader;

    void Start() override;
    engine::Routine StartRoutine();

    void OnAuthenticated(Cloud::Core::ResultCode result, const Cloud::Core::AuthenticationResponseData& data);
    /// Takes its own entry off the handler's OnAuthenticated (the handle its adder got back).
    void AuthenticatedDelegate(const std::string& playerID);
    engine::CopyOnWriteList<std::function<void(const std::string&)>>::Handle _authenticatedHandle = 0;

    /// The first slot's data as last read (none before the synchronisation ends or without slots).
    const std::optional<std::vector<std::uint8_t>>& FirstSlotData() const { return _firstSlotData; }

    static void RegisterType(engine::TypeBuilder<SamplePlenvoLogin>& builder);

  private:
    std::optional<std::vector<std::uint8_t>> _firstSlotData;
};

}  // namespace TavikCommon::PlenvoGames
