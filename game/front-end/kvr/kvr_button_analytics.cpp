/*
 * Turns each button call into a freshly built analytics event that is posted at once. No state is
 * kept between calls, so a repeated press posts again, and both handlers are registered by name
 * for binding.
 */
#include "game/front-end/kvr/kvr_button_analytics.h"

#include "engine/reflect/type_builder.h"
#include "game/editions/analytics/events/kvr_click_on_petition_link_event.h"
#include "game/editions/analytics/events/kvr_open_content_event.h"

void KVRButtonAnalytics::SendOpenContentEvent() {
    KVROpenContentEvent().PostEvent();
}

void KVRButtonAnalytics::SendClickOnPetitionLink() {
    KVRClickOnPetitionLinkEvent().PostEvent();
}

void KVRButtonAnalytics::RegisterType(engine::TypeBuilder<KVRButtonAnalytics>& builder) {
    builder.Method("SendOpenContentEvent", &KVRButtonAnalytics::SendOpenContentEvent)
        .Method("SendClickOnPetitionLink", &KVRButtonAnalytics::SendClickOnPetitionLink);
}
