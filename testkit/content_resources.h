#pragma once
// Points the engine's resources at the source tree's content (VARROW_CONTENT, set by the test runner)
// for the life of a test, and back to the previous root afterwards, so a test that loads a shipped
// asset does not depend on which test ran before it.

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/assets/resources.h"

namespace testkit {

class ContentResources {
  public:
    ContentResources() : previous_(engine::Resources::root()) {
        if (const char* content = std::getenv("VARROW_CONTENT"))
            engine::Resources::SetRoot((std::filesystem::path(content) / "resources").string());
    }
    ~ContentResources() { engine::Resources::SetRoot(previous_); }
    ContentResources(const ContentResources&) = delete;
    ContentResources& operator=(const ContentResources&) = delete;

  private:
    std::string previous_;
};

}  // namespace testkit
