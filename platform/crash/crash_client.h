#pragma once
// The crash-reporting client, as a recorder. The SDK layer configures it once (submission endpoint,
// enabled flag, report database folder, whether to make that folder, breadcrumbs), makes one client
// with string attributes and the name of the client's scene object, replaces the attributes later
// from any thread, and registers the symbolication id for Android stack traces. Nothing is ever sent:
// there is no network here, and reports are not written.
//
// CrashClient::Made() lists every client made in this process, for tests; Engine::Reset forgets them.

#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace platform::crash {

/// Attributes in the order given; keys are unique (a later value replaces an earlier one in place).
using Attributes = std::vector<std::pair<std::string, std::string>>;

struct CrashConfiguration {
    std::string submissionEndpoint;
    bool enabled = false;
    std::string databaseFolder;
    bool createDatabase = false;  ///< make databaseFolder (and its parents) when it is missing
    bool breadcrumbs = false;
};

class CrashClient {
  public:
    /// Makes and records a client. When createDatabase is set the database folder is made if missing;
    /// a folder that cannot be made is logged (thread-safe engine log) and the client still works.
    static std::shared_ptr<CrashClient> Initialize(CrashConfiguration configuration, Attributes attributes,
                                                   std::string objectName);
    /// Every client made since the last reset, oldest first.
    static std::vector<std::shared_ptr<CrashClient>> Made();
    static void ResetForTests();

    const CrashConfiguration& configuration() const { return _configuration; }
    const std::string& objectName() const { return _objectName; }

    /// Replaces every attribute; safe from any thread.
    void SetAttributes(Attributes attributes);
    /// A copy, safe from any thread.
    Attributes GetAttributes() const;
    /// How many times the attributes were replaced after initialisation.
    int AttributeReplacements() const;

    void UseSymbolicationId(std::string id);
    std::string SymbolicationId() const;

    CrashClient(CrashConfiguration configuration, Attributes attributes, std::string objectName);

  private:
    const CrashConfiguration _configuration;
    const std::string _objectName;
    mutable std::mutex _mutex;
    Attributes _attributes;
    int _replacements = 0;
    std::string _symbolicationId;
};

}  // namespace platform::crash
