/*
 * Keeps the SDK's whole state in one static object and turns each setup or event call into a line
 * of text, so nothing leaves the process. Events are also kept as structured values beside their
 * text lines. The accessors return references into that shared object, so a caller who needs a
 * snapshot must copy.
 */
#include "platform/attribution/attribution_sdk.h"

#include "engine/core/engine.h"

namespace platform::attribution {

namespace {

struct State {
    bool initialised = false;
    bool started = false;
    std::string developerKey;
    std::string appId;
    std::string customerUserId;
    std::vector<std::string> calls;
    std::vector<AttributionEvent> events;
};

State& S() {
    static State state = [] {
        // Registered once, on first use. The hook assigns a fresh state into the same object, so
        // references from the accessors stay valid but then show empty values.
        engine::Engine::AddResetHook([] { S() = State(); });
        return State();
    }();
    return state;
}

}  // namespace

void AttributionSdk::Init(std::string_view developerKey, std::string_view appId,
                          std::string_view callbackObject) {
    State& s = S();
    s.initialised = true;
    s.developerKey = std::string(developerKey);
    s.appId = std::string(appId);
    // The record is printed by the host: it names the key's length, never the key.
    s.calls.push_back("init " + s.appId + " key:" + std::to_string(developerKey.size()) + " callback:" +
                      (callbackObject.empty() ? std::string("none") : std::string(callbackObject)));
}

void AttributionSdk::SetCustomerUserId(std::string_view id) {
    S().customerUserId = std::string(id);
    S().calls.push_back("setCustomerUserId " + std::string(id));
}

void AttributionSdk::Start() {
    S().started = true;
    S().calls.emplace_back("start");
}

void AttributionSdk::SendEvent(std::string_view name) {
    S().calls.push_back("event " + std::string(name));
    // The user id is copied now, so setting another one later does not change events already sent.
    S().events.push_back({std::string(name), std::nullopt, S().customerUserId});
}

void AttributionSdk::SendEvent(std::string_view name, const std::map<std::string, std::string>& values) {
    std::string line = "event " + std::string(name);
    // The map is walked in key order, so values given as b=2, a=1 read "event x a=1 b=2". An empty
    // map gives the same line as no map, but the stored event still has a value.
    for (const auto& [key, value] : values) line += " " + key + "=" + value;
    S().calls.push_back(std::move(line));
    S().events.push_back({std::string(name), values, S().customerUserId});
}

bool AttributionSdk::initialised() {
    return S().initialised;
}
bool AttributionSdk::started() {
    return S().started;
}
const std::string& AttributionSdk::developerKey() {
    return S().developerKey;
}
const std::string& AttributionSdk::appId() {
    return S().appId;
}
const std::string& AttributionSdk::customerUserId() {
    return S().customerUserId;
}
const std::vector<std::string>& AttributionSdk::calls() {
    return S().calls;
}
const std::vector<AttributionEvent>& AttributionSdk::events() {
    return S().events;
}
void AttributionSdk::ClearRecord() {
    // Only the two lists go; the flags, key and ids stay.
    S().calls.clear();
    S().events.clear();
}

}  // namespace platform::attribution
