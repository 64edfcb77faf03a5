#pragma once
// The stand-in login library's state: the registered callback, the library's own thread that sends the
// callback its messages, the scripted outcomes and the call log. One per process (one per load of the
// library). Everything here is guarded by one mutex; the callback is always called without it.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace pirsk_adapter {

using Bridge = const char* (*)(const char*);

class Adapter {
  public:
    static Adapter& Get();
    ~Adapter();

    /// Appends one call and its arguments (as JSON values) to the call log.
    void Record(const char* name, nlohmann::json arguments);

    // --- The behaviours the wrapper can see ------------------------------------------------------
    void SetBridge(Bridge bridge);
    /// Answers later, from the library's thread, with an "OnLoginNotify" message.
    void Login(int platform);
    /// Forgets the stored login.
    void Logout();
    bool IsPlatformInstalled(int platform);
    /// The stored login as a login message.
    std::string LoginRecord();
    std::int64_t NextNotificationId();

    /// A scripted int result of the export, or the fallback.
    std::int64_t IntResult(const char* name, std::int64_t fallback);
    /// A scripted text result of the export (absent: the fallback); *isNull when scripted as null.
    std::string TextResult(const char* name, const std::string& fallback, bool* isNull);

    /// A text result for the caller: malloc'd, NUL-terminated, released by the caller with free.
    char* AllocateText(const std::string& text);

    // --- Test control --------------------------------------------------------------------------
    void Reset();
    void SetInstalled(int platform, bool installed);
    void SetLoginOutcome(const nlohmann::json& members);
    void SetStoredLogin(const nlohmann::json& members);
    void SetTextResult(const std::string& name, const char* text);
    void SetIntResult(const std::string& name, std::int64_t value);
    /// Queues raw text (JSON or not) for the library's thread to send.
    void Push(std::string text);
    /// Queues a crash-report query; its answer is kept for TakeCrashAnswers.
    void RequestCrashQuery(const std::string& method);
    /// Waits until everything queued has been sent and answered; false on time-out.
    bool WaitIdle(int timeoutMs);
    nlohmann::json TakeCrashAnswers();
    nlohmann::json CallLog() const;
    void ClearCallLog();
    int TextsAllocated() const;
    bool ThreadRunning() const;
    /// Stops and joins the library's thread (what unloading does).
    void Stop();

  private:
    struct Task {
        std::string text;
        bool crashQuery = false;
    };
    Adapter();
    void Enqueue(Task task);
    void Run();
    nlohmann::json LoginMessage(int platform) const;

    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::deque<Task> _outbox;
    bool _busy = false;
    bool _stopping = false;
    std::thread _thread;
    Bridge _bridge = nullptr;

    nlohmann::json _calls = nlohmann::json::array();
    std::set<int> _installed;
    nlohmann::json _loginOutcome = nlohmann::json::object();
    nlohmann::json _storedLogin;
    std::map<std::string, std::int64_t> _intResults;
    std::map<std::string, nlohmann::json> _textResults;  ///< a string, or null for a null pointer
    nlohmann::json _crashAnswers = nlohmann::json::array();
    std::int64_t _nextNotificationId = (std::int64_t{1} << 32) + 7;
    int _textsAllocated = 0;
};

}  // namespace pirsk_adapter
