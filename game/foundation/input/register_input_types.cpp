/*
 * Ties the names used in scene data to the members they fill. Types held inside others come first:
 * TapSettings, then TouchInput, which contains it, then InputService, which contains that. The
 * quoted names are the link to the data, so renaming a member does not require renaming its
 * string.
 */
#include "game/foundation/input/register_input_types.h"

#include "game/foundation/input/input_service.h"
#include "game/foundation/input/nav_touch_proxy_driver.h"
#include "game/foundation/input/proxy_touch_driver.h"
#include "game/foundation/input/tap_settings.h"
#include "game/foundation/input/touch_blocker.h"
#include "game/foundation/input/touch_input.h"
#include "game/foundation/services/registration.h"
#include "game/world/nav/nav_face_holder.h"

void RegisterInputTypes() {
    RegisterRecord<TapSettings>("TapSettings", [](auto& t) {
        t.Field("maxDuration", &TapSettings::maxDuration)
            .Field("maxVelocity", &TapSettings::maxVelocity)
            .Field("maxDistance", &TapSettings::maxDistance)
            .Field("numTaps", &TapSettings::numTaps);
    });
    RegisterRecord<TouchInput>("TouchInput", [](auto& t) {
        t.Field("interactionOnMove", &TouchInput::interactionOnMove)
            .Field("tapSettings", &TouchInput::tapSettings);
    });
    // Besides its field, the service exposes three methods by name.
    RegisterComponent<InputService>("InputService", [](auto& t) {
        t.Field("touchInput", &InputService::touchInput)
            .Method("Enable", &InputService::Enable)
            .Method("Disable", &InputService::Disable)
            .Method("GetInputState", &InputService::GetInputState);
    });
    RegisterComponent<TouchBlocker>("TouchBlocker");
    RegisterComponent<ProxyTouchDriver>(
        "ProxyTouchDriver", [](auto& t) { t.Field("proxyTarget", &ProxyTouchDriver::proxyTarget); });
    // Only the holder and the flag come from data. The face pointer is found at runtime, at start
    // or at a tap.
    RegisterComponent<NavTouchProxyDriver>("NavTouchProxyDriver", [](auto& t) {
        t.Field("navfaceHolder", &NavTouchProxyDriver::navfaceHolder)
            .Field("directional", &NavTouchProxyDriver::directional);
    });
}
