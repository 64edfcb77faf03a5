#pragma once
// Points the engine's resources at a test's own folder for the life of the guard, and back to the
// previous root afterwards: the root is process-wide, so a test that leaves it on its (deleted) data
// folder would break every later test that loads an asset in the same run.

#include <filesystem>
#include <string>

#include "engine/assets/resources.h"

namespace testkit {

class ScopedResourcesRoot {
  public:
    explicit ScopedResourcesRoot(const std::filesystem::path& folder) : previous_(engine::Resources::root()) {
        engine::Resources::SetRoot(folder.string());
    }
    ~ScopedResourcesRoot() { engine::Resources::SetRoot(previous_); }
    ScopedResourcesRoot(const ScopedResourcesRoot&) = delete;
    ScopedResourcesRoot& operator=(const ScopedResourcesRoot&) = delete;

  private:
    std::string previous_;
};

}  // namespace testkit
