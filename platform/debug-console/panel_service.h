#pragma once
// PanelService: the console panel's visibility notice, raised with the service and the new state.

#include <functional>

#include "engine/threading/copy_on_write_list.h"

namespace platform::debug_console {

class PanelService {
  public:
    using VisibilityHandler = std::function<void(PanelService& service, bool isVisible)>;
    engine::CopyOnWriteList<VisibilityHandler> OnVisibilityChanged;

    void RaiseVisibilityChanged(bool isVisible) { OnVisibilityChanged.Invoke(*this, isVisible); }
};

}  // namespace platform::debug_console
