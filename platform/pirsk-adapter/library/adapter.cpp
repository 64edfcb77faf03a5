/*
 * Runs a message queue between exported calls and one registered callback. Calls change state
 * under _mutex and queue texts; the thread started by SetBridge sends them in order and keeps the
 * answers to crash queries. Scripted values replace the built-in ones until Reset. Enqueue takes
 * the non-recursive _mutex itself, so callers must have released it.
 */
#include "platform/pirsk-adapter/library/adapter.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace pirsk_adapter {
namespace {

nlohmann::json DefaultStoredLogin() {
    return {{"PirskMethod", "OnLoginNotify"},
            {"flag", -1},
            {"desc", ""},
            {"platform", 0},
            {"open_id", ""},
            {"user_id", ""},
            {"pf", ""},
            {"pf_key", ""},
            {"token", nlohmann::json::array()}};
}

}  // namespace

Adapter& Adapter::Get() {
    static Adapter adapter;
    return adapter;
}

Adapter::Adapter() : _storedLogin(DefaultStoredLogin()) {}

// Static destruction must join first: destroying a std::thread that is still joinable terminates
// the process.
Adapter::~Adapter() {
    Stop();
}

void Adapter::Record(const char* name, nlohmann::json arguments) {
    std::lock_guard lock(_mutex);
    _calls.push_back({{"name", name}, {"args", std::move(arguments)}});
}

// A later call only swaps the callback. After Stop the thread is no longer joinable, so this
// starts a new one and must clear _stopping first. A null bridge also starts it; queued texts are
// then used up without a call.
void Adapter::SetBridge(Bridge bridge) {
    std::lock_guard lock(_mutex);
    _bridge = bridge;
    if (!_thread.joinable()) {
        _stopping = false;
        _thread = std::thread([this] { Run(); });
    }
}

// Reads _loginOutcome without locking, so the caller holds _mutex.
nlohmann::json Adapter::LoginMessage(int platform) const {
    nlohmann::json message = {
        {"PirskMethod", "OnLoginNotify"},
        {"flag", 0},
        {"desc", ""},
        {"platform", platform},
        {"open_id", "standin-open-id"},
        {"user_id", "standin-user-id"},
        {"pf", "standin-pf"},
        {"pf_key", "standin-pf-key"},
        {"token", {{{"type", 3}, {"value", "standin-access-token"}, {"expiration", 7200}}}}};
    // Scripted members win, even over platform: {"flag": 5} on platform 2 gives flag 5, platform 2
    // and the other defaults.
    for (const auto& [key, value] : _loginOutcome.items()) message[key] = value;
    return message;
}

void Adapter::Login(int platform) {
    nlohmann::json message;
    {
        std::lock_guard lock(_mutex);
        message = LoginMessage(platform);
        // Stored before queueing, so a callback that asks for the login record already finds this
        // login. A non-zero flag leaves the earlier one in place.
        if (message.value("flag", -1) == 0) _storedLogin = message;
    }
    Enqueue({message.dump(), false});
}

void Adapter::Logout() {
    std::lock_guard lock(_mutex);
    _storedLogin = DefaultStoredLogin();
}

bool Adapter::IsPlatformInstalled(int platform) {
    std::lock_guard lock(_mutex);
    return _installed.count(platform) != 0;
}

std::string Adapter::LoginRecord() {
    std::lock_guard lock(_mutex);
    return _storedLogin.dump();
}

// Starts at 4294967303 (2^32 + 7); cut to 32 bits that id would read 7.
std::int64_t Adapter::NextNotificationId() {
    std::lock_guard lock(_mutex);
    return _nextNotificationId++;
}

std::int64_t Adapter::IntResult(const char* name, std::int64_t fallback) {
    std::lock_guard lock(_mutex);
    const auto it = _intResults.find(name);
    return it == _intResults.end() ? fallback : it->second;
}

std::string Adapter::TextResult(const char* name, const std::string& fallback, bool* isNull) {
    std::lock_guard lock(_mutex);
    *isNull = false;
    const auto it = _textResults.find(name);
    if (it == _textResults.end()) return fallback;
    // A scripted null returns an empty string too, so only *isNull tells it from a scripted "".
    if (it->second.is_null()) {
        *isNull = true;
        return {};
    }
    return it->second.get<std::string>();
}

char* Adapter::AllocateText(const std::string& text) {
    // Allocated with malloc: the wrapper's stub copies the text and releases it with free.
    char* buffer = static_cast<char*>(std::malloc(text.size() + 1));
    // A failed allocation returns null and is not counted.
    if (buffer == nullptr) return nullptr;
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    std::lock_guard lock(_mutex);
    ++_textsAllocated;
    return buffer;
}

// Leaves the bridge, thread, queue, notification counter and _textsAllocated alone, so ids do not
// repeat after a reset.
void Adapter::Reset() {
    std::lock_guard lock(_mutex);
    _calls = nlohmann::json::array();
    _installed.clear();
    _loginOutcome = nlohmann::json::object();
    _storedLogin = DefaultStoredLogin();
    _intResults.clear();
    _textResults.clear();
    _crashAnswers = nlohmann::json::array();
}

void Adapter::SetInstalled(int platform, bool installed) {
    std::lock_guard lock(_mutex);
    if (installed) {
        _installed.insert(platform);
    } else {
        _installed.erase(platform);
    }
}

void Adapter::SetLoginOutcome(const nlohmann::json& members) {
    std::lock_guard lock(_mutex);
    _loginOutcome = members.is_object() ? members : nlohmann::json::object();
}

// Starts from the defaults, so members of an earlier login do not linger; a non-object just
// restores the defaults.
void Adapter::SetStoredLogin(const nlohmann::json& members) {
    std::lock_guard lock(_mutex);
    _storedLogin = DefaultStoredLogin();
    if (members.is_object()) {
        for (const auto& [key, value] : members.items()) _storedLogin[key] = value;
    }
}

void Adapter::SetTextResult(const std::string& name, const char* text) {
    std::lock_guard lock(_mutex);
    _textResults[name] = text == nullptr ? nlohmann::json() : nlohmann::json(std::string(text));
}

void Adapter::SetIntResult(const std::string& name, std::int64_t value) {
    std::lock_guard lock(_mutex);
    _intResults[name] = value;
}

void Adapter::Push(std::string text) {
    Enqueue({std::move(text), false});
}

void Adapter::RequestCrashQuery(const std::string& method) {
    Enqueue({nlohmann::json{{"PirskMethod", method}}.dump(), true});
}

void Adapter::Enqueue(Task task) {
    {
        std::lock_guard lock(_mutex);
        // Before "setBridge" there is nobody to tell: the answer is lost, as with the publisher's library.
        if (!_thread.joinable()) return;
        _outbox.push_back(std::move(task));
    }
    _wake.notify_one();
}

// _busy covers the gap in which the last task has left the queue but its answer is still pending.
bool Adapter::WaitIdle(int timeoutMs) {
    std::unique_lock lock(_mutex);
    return _idle.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                          [this] { return _outbox.empty() && !_busy; });
}

nlohmann::json Adapter::TakeCrashAnswers() {
    std::lock_guard lock(_mutex);
    return std::exchange(_crashAnswers, nlohmann::json::array());
}

nlohmann::json Adapter::CallLog() const {
    std::lock_guard lock(_mutex);
    return _calls;
}

void Adapter::ClearCallLog() {
    std::lock_guard lock(_mutex);
    _calls = nlohmann::json::array();
}

int Adapter::TextsAllocated() const {
    std::lock_guard lock(_mutex);
    return _textsAllocated;
}

bool Adapter::ThreadRunning() const {
    std::lock_guard lock(_mutex);
    return _thread.joinable();
}

void Adapter::Stop() {
    std::thread thread;
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
        // Moving the thread out makes Enqueue drop new tasks at once.
        thread = std::move(_thread);
    }
    _wake.notify_all();
    // Joined without _mutex, which Run needs in order to wake and return. Stop must not be called
    // from the callback: a thread cannot join itself.
    if (thread.joinable()) thread.join();
    std::lock_guard lock(_mutex);
    _outbox.clear();
    _busy = false;
    _idle.notify_all();
}

void Adapter::Run() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _wake.wait(lock, [this] { return _stopping || !_outbox.empty(); });
        // Checked before the queue, so tasks still waiting at a stop are not sent.
        if (_stopping) return;
        Task task = std::move(_outbox.front());
        _outbox.pop_front();
        _busy = true;
        const Bridge bridge = _bridge;
        // Unlocked so that the callback can call exports, which lock _mutex themselves.
        lock.unlock();
        // The answer is read at once: the wrapper keeps it valid only until its next call on this thread.
        std::string answer;
        if (bridge != nullptr) {
            const char* text = bridge(task.text.c_str());
            if (text != nullptr) answer = text;
        }
        lock.lock();
        // A null answer or null bridge is kept as "", so each processed query yields one entry.
        if (task.crashQuery) _crashAnswers.push_back(answer);
        _busy = false;
        if (_outbox.empty()) _idle.notify_all();
    }
}

}  // namespace pirsk_adapter
