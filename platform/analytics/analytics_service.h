#pragma once
// AnalyticsService: the engine vendor's analytics service as the game sees it, stood in for on this
// machine. The services' initialisation is asynchronous: it completes in the input phase of a scripted
// frame (counted from the call) so that a main-thread continuation runs in that frame's dispatch, or
// reports a scripted failure instead. Events are made by name with string parameters in insertion
// order and recorded. Every call is kept, in order, for tests and for the host's report. Main thread
// only; Engine::Reset clears the record and the script.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/threading/completion_source.h"

namespace platform::analytics {

/// What the initialisation reports: success, or a failure with its message.
struct InitialisationResult {
    bool succeeded = true;
    std::string error;
};

/// A custom event: a name and string parameters kept in the order they were added.
class CustomEvent {
  public:
    explicit CustomEvent(std::string name) : _name(std::move(name)) {}

    void Add(std::string key, std::string value) {
        _parameters.emplace_back(std::move(key), std::move(value));
    }

    const std::string& name() const { return _name; }
    const std::vector<std::pair<std::string, std::string>>& parameters() const { return _parameters; }

  private:
    std::string _name;
    std::vector<std::pair<std::string, std::string>> _parameters;
};

class AnalyticsService {
  public:
    /// The next initialisations complete `frames` frames after the call (1: in the next frame; 0: within
    /// the call, for tests), with a failure carrying `error` when it is not empty. Default: 1 frame,
    /// success.
    static void ScriptInitialisation(int frames, std::string error = {});

    /// Starts the services' initialisation; each call is a separate one with its own task.
    static engine::Task<InitialisationResult> InitializeAsync();
    static void SetExternalUserId(std::string_view id);
    static const std::string& externalUserId();
    static void StartDataCollection();
    static void RecordEvent(const CustomEvent& event);
    /// A named event without parameters.
    static void RecordEvent(std::string_view name);

    /// Every call in order: "initialize", "initialized" or "initialize failed: <error>",
    /// "setExternalUserId <id>", "startDataCollection", "recordEvent <name>[ <key>=<value>]...".
    static const std::vector<std::string>& calls();
    /// The recorded events, parameters in order.
    static const std::vector<CustomEvent>& events();
    static void ClearRecord();
};

}  // namespace platform::analytics
