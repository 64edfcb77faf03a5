#pragma once
// Points the engine's resources at the source tree's content (VARROW_CONTENT, set by the test runner)
// for the life of a test, and back to the previous root afterwards, so a test that loads a shipped
// asset does not depend on which test ran before it.

#include <cstdlib>
#include <filesystem>

#include "engine/assets/resources.h"
#include "testkit/resources_root.h"

namespace testkit {

class ContentResources {
  public:
    ContentResources() {
        if (const char* content = std::getenv("VARROW_CONTENT"))
            engine::Resources::SetRoot((std::filesystem::path(content) / "resources").string());
    }

  private:
    /// Keeps the root the test found, to put it back.
    ScopedResourcesRoot restore_{engine::Resources::root()};
};

}  // namespace testkit
