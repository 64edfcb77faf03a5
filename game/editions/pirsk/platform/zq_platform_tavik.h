#pragma once
// ZQPlatformTavik: the base of the facade's platform implementations, with the common start-up.

#include <string_view>

#include "game/editions/pirsk/platform/ipirsk.h"

namespace Pirsk {

class ZQPlatformTavik : public IPirsk {
  public:
    /// Writes the banner "PIRSK Tavik Version : " + the version through PirskUtil and the crash reporter's
    /// log (level D), makes the callback object and sets every permission (eOPEN_ALL).
    void Init() override;

  protected:
    /// Writes "Error : This interface is only use in iOS!" and throws NotImplementedError.
    [[noreturn]] static void PhoneOnly(std::string_view operation);
};

}  // namespace Pirsk
