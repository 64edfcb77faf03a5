#pragma once
// The lookup the build records share: a cached data asset, loaded again while it is missing.

#include <string_view>

#include "engine/assets/resources.h"
#include "engine/core/object.h"

namespace TavikCommon::detail {

/// The cached asset while it lives; otherwise the asset of that name and type, cached when found.
/// A missing asset is looked up again on every call.
template <class T>
engine::Ref<T> CachedOrLoad(engine::Ref<T>& cache, std::string_view name) {
    if (!cache) cache = engine::Ref<T>(engine::Resources::Load<T>(name));
    return cache;
}

}  // namespace TavikCommon::detail
