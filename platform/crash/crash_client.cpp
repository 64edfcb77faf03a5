/*
 * Makes crash clients that hold their settings in memory and lists them in one process-wide
 * registry. Initialize makes the report folder if asked, then builds a client and records it; Made
 * copies the list out, and an engine reset hook empties it. The registry mutex guards the list,
 * while each client's own mutex guards its attributes, replacement count and symbolication id.
 */
#include "platform/crash/crash_client.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/io/file_system.h"

namespace platform::crash {
namespace {

struct Registry {
    std::mutex mutex;
    std::vector<std::shared_ptr<CrashClient>> made;
};

Registry& Clients() {
    // Built on first use and never deleted, so it outlasts static destruction. The hook is added
    // in the same step, so it is registered once, before a client can be recorded.
    static Registry* registry = [] {
        auto* made = new Registry();
        engine::Engine::AddResetHook([] { CrashClient::ResetForTests(); });
        return made;
    }();
    return *registry;
}

// A key keeps its first position and takes its last value: a=1, b=2, a=3 becomes a=3, b=2.
Attributes Deduplicated(Attributes attributes) {
    Attributes out;
    for (auto& [key, value] : attributes) {
        bool replaced = false;
        for (auto& existing : out)
            if (existing.first == key) {
                existing.second = std::move(value);
                replaced = true;
                break;
            }
        if (!replaced) out.emplace_back(std::move(key), std::move(value));
    }
    return out;
}

}  // namespace

CrashClient::CrashClient(CrashConfiguration configuration, Attributes attributes, std::string objectName)
    : _configuration(std::move(configuration)),
      _objectName(std::move(objectName)),
      _attributes(Deduplicated(std::move(attributes))) {}

std::shared_ptr<CrashClient> CrashClient::Initialize(CrashConfiguration configuration, Attributes attributes,
                                                     std::string objectName) {
    if (configuration.createDatabase && !configuration.databaseFolder.empty() &&
        !engine::File::DirectoryExists(configuration.databaseFolder) &&
        !engine::File::CreateDirectory(configuration.databaseFolder))
        engine::Log::Error("CrashClient: cannot make the report database folder " +
                           configuration.databaseFolder);
    auto client =
        std::make_shared<CrashClient>(std::move(configuration), std::move(attributes), std::move(objectName));
    Registry& registry = Clients();
    std::lock_guard lock(registry.mutex);
    registry.made.push_back(client);
    return client;
}

std::vector<std::shared_ptr<CrashClient>> CrashClient::Made() {
    Registry& registry = Clients();
    std::lock_guard lock(registry.mutex);
    return registry.made;
}

void CrashClient::ResetForTests() {
    // Declared before the lock, so it is destroyed after the unlock: a client whose last reference
    // was in the registry is then destroyed without the mutex held.
    std::vector<std::shared_ptr<CrashClient>> dropped;
    Registry& registry = Clients();
    std::lock_guard lock(registry.mutex);
    dropped.swap(registry.made);
}

void CrashClient::SetAttributes(Attributes attributes) {
    // Duplicates are settled before locking, and the old list, left in next by the swap, is freed
    // after the unlock, so readers wait only briefly.
    Attributes next = Deduplicated(std::move(attributes));
    std::lock_guard lock(_mutex);
    _attributes.swap(next);
    ++_replacements;
}

Attributes CrashClient::GetAttributes() const {
    std::lock_guard lock(_mutex);
    return _attributes;
}

int CrashClient::AttributeReplacements() const {
    std::lock_guard lock(_mutex);
    return _replacements;
}

void CrashClient::UseSymbolicationId(std::string id) {
    std::lock_guard lock(_mutex);
    _symbolicationId = std::move(id);
}

std::string CrashClient::SymbolicationId() const {
    std::lock_guard lock(_mutex);
    return _symbolicationId;
}

}  // namespace platform::crash
