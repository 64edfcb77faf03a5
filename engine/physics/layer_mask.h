#pragma once
// LayerMask: a set of layers as bits (bit i = layer i), and the names of the layers.

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int mask) : value(mask) {}
    constexpr operator int() const { return value; }

    /// -1 with an error line for a name no layer has.
    static int NameToLayer(std::string_view name);
    /// "" for a layer without a name; an index outside 0..31 also logs an error.
    static std::string LayerToName(int layer);
    /// The mask of the named layers; unknown names log an error and add nothing.
    template <class... Names>
    static int GetMask(const Names&... names) {
        return MaskOf({std::string_view(names)...});
    }

  private:
    static int MaskOf(std::initializer_list<std::string_view> names);
};

}  // namespace engine
