#pragma once
// AssetUtilities: the shared library's asset-writing entry. Writing assets is an editor matter, so in
// the game it does nothing.

#include <string_view>

#include "engine/core/object.h"

namespace TavikCommon {

class AssetUtilities {
  public:
    /// Does nothing and returns none.
    template <class T>
    static engine::Ref<T> CreateOrReplaceAsset(T* asset, std::string_view path) {
        return {};
    }
};

}  // namespace TavikCommon
