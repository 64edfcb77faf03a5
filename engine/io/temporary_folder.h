#pragma once
// A fresh, uniquely named folder under the system's temporary folder, removed with everything in
// it when the owner goes. Tests and headless runs root their data folders in one.

#include <string>
#include <string_view>

namespace engine {

class TemporaryFolder {
  public:
    /// The folder is named "<prefix>-XXXXXX"; an empty Path() means it could not be made (an error line says
    /// why).
    explicit TemporaryFolder(std::string_view prefix = "varrow");
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::string& Path() const { return _path; }
    /// Path() joined with a relative path.
    std::string Combine(std::string_view relative) const;

  private:
    std::string _path;
};

}  // namespace engine
