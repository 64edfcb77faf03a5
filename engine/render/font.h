#pragma once
// Font: a named font asset with the material its text is drawn with.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class Material;

class Font final : public Object {
  public:
    Font();

    static Font* Create(std::string_view name);

    /// Null until content sets one.
    Ref<Material> material;
    /// Point size of the font's own glyphs; 0 for a dynamic font.
    int fontSize = 0;
    bool dynamic = true;
    /// Installed font families to draw with, the first one found wins (looked up through the system's
    /// font configuration); none found, or none named, draws with the default family.
    std::vector<std::string> fontNames;
};

}  // namespace engine
