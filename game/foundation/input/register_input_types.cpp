#include "game/foundation/input/register_input_types.h"

#include "engine/core/behaviour.h"
#include "engine/reflect/type_registry.h"
#include "game/devtools/draw_debug_cursor.h"
#include "game/foundation/input/input_service.h"
#include "game/foundation/input/nav_touch_proxy_driver.h"
#include "game/foundation/input/proxy_touch_driver.h"
#include "game/foundation/input/tap_settings.h"
#include "game/foundation/input/touch_blocker.h"
#include "game/foundation/input/touch_input.h"
#include "game/foundation/services/register_foundation_types.h"
#include "game/world/nav/nav_face_holder.h"

namespace {

template <class T>
bool Unregistered() {
    return engine::TypeRegistry::FindFor<T>() == nullptr;
}

}  // namespace

void RegisterInputTypes() {
    using engine::Behaviour;
    using engine::TypeRegistry;
    if (Unregistered<TapSettings>())
        TypeRegistry::Register<TapSettings>("TapSettings", kGameModule)
            .Field("maxDuration", &TapSettings::maxDuration)
            .Field("maxVelocity", &TapSettings::maxVelocity)
            .Field("maxDistance", &TapSettings::maxDistance)
            .Field("numTaps", &TapSettings::numTaps);
    if (Unregistered<TouchInput>())
        TypeRegistry::Register<TouchInput>("TouchInput", kGameModule)
            .Field("interactionOnMove", &TouchInput::interactionOnMove)
            .Field("tapSettings", &TouchInput::tapSettings);
    if (Unregistered<InputService>())
        TypeRegistry::Register<InputService>("InputService", kGameModule)
            .Base<Behaviour>()
            .Field("touchInput", &InputService::touchInput)
            .Method("Enable", &InputService::Enable)
            .Method("Disable", &InputService::Disable)
            .Method("GetInputState", &InputService::GetInputState);
    if (Unregistered<TouchBlocker>())
        TypeRegistry::Register<TouchBlocker>("TouchBlocker", kGameModule).Base<Behaviour>();
    if (Unregistered<ProxyTouchDriver>())
        TypeRegistry::Register<ProxyTouchDriver>("ProxyTouchDriver", kGameModule)
            .Base<Behaviour>()
            .Field("proxyTarget", &ProxyTouchDriver::proxyTarget);
    if (Unregistered<NavTouchProxyDriver>())
        TypeRegistry::Register<NavTouchProxyDriver>("NavTouchProxyDriver", kGameModule)
            .Base<Behaviour>()
            .Field("navfaceHolder", &NavTouchProxyDriver::navfaceHolder)
            .Field("directional", &NavTouchProxyDriver::directional);
    DrawDebugCursor::InstallForCursorSimulator();
}
