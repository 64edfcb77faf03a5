#pragma once
// TextAsset: a resource file read as text and bytes.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class TextAsset final : public Object {
  public:
    std::string text;
    const std::vector<std::uint8_t>& bytes() const { return _bytes; }
    void SetContent(std::string content);

  private:
    std::vector<std::uint8_t> _bytes;
};

}  // namespace engine
