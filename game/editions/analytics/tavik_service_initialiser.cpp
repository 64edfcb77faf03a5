#include "game/editions/analytics/tavik_service_initialiser.h"

#include <utility>

#include "engine/core/object.h"
#include "platform/analytics/analytics_service.h"

void TavikServiceInitialiser::ReturnWhenReady(std::function<void()> callback) {
    if (!callback) return;
    if (_completed) {
        callback();
        return;
    }
    _readyCallbacks.push_back(std::move(callback));
}

void TavikServiceInitialiser::Start() {
    engine::Ref<TavikServiceInitialiser> self(this);
    // The services' failure is not the game's concern: the initialiser completes either way.
    platform::analytics::AnalyticsService::InitializeAsync().ContinueOnMainThread(
        [self](const platform::analytics::InitialisationResult&) {
            if (TavikServiceInitialiser* live = self.Get()) live->Complete();
        });
}

void TavikServiceInitialiser::Complete() {
    _completed = true;
    // A callback may queue another one; take the queue first.
    std::vector<std::function<void()>> callbacks;
    callbacks.swap(_readyCallbacks);
    for (const auto& callback : callbacks) callback();
}
