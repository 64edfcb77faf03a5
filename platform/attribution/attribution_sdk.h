#pragma once
// AttributionSdk: the mobile attribution SDK as the game sees it, stood in for on this machine:
// initialisation with a developer key, a store application id and an optional callback object (the game
// passes none), the customer user id, start, and events made of a name and an optional map of texts.
// Every call is kept in order for tests and for the host's report; the key is never kept in the record
// in the clear. Main thread only; Engine::Reset clears everything.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::attribution {

struct AttributionEvent {
    std::string name;
    /// Absent when the event was sent without a map.
    std::optional<std::map<std::string, std::string>> values;
    /// The customer user id in force when the event was sent.
    std::string customerUserId;
};

class AttributionSdk {
  public:
    /// `callbackObject` is the name of a scene object that would receive the SDK's conversion data;
    /// empty for none.
    static void Init(std::string_view developerKey, std::string_view appId,
                     std::string_view callbackObject = {});
    static void SetCustomerUserId(std::string_view id);
    static void Start();
    static void SendEvent(std::string_view name);
    static void SendEvent(std::string_view name, const std::map<std::string, std::string>& values);

    static bool initialised();
    static bool started();
    static const std::string& developerKey();
    static const std::string& appId();
    static const std::string& customerUserId();

    /// Every call in order: "init <appId> key:<n letters> callback:<name or none>", "setCustomerUserId <id>",
    /// "start", "event <name>[ <key>=<value>]...".
    static const std::vector<std::string>& calls();
    static const std::vector<AttributionEvent>& events();
    static void ClearRecord();
};

}  // namespace platform::attribution
