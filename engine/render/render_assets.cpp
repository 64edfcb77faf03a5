#include "engine/render/render_assets.h"

#include <algorithm>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"

namespace engine {
namespace {
struct Tracked {
    std::vector<Ref<Object>> assets;
    std::size_t pruneAt = 64;
};

Tracked& T() {
    static Tracked tracked;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        Engine::AddResetHook([] {
            // Swapped out first: destroying an asset may make (and track) nothing, but must not
            // invalidate the walk either way.
            std::vector<Ref<Object>> assets;
            assets.swap(T().assets);
            for (auto it = assets.rbegin(); it != assets.rend(); ++it)
                if (Object* asset = it->Get()) Object::DestroyImmediate(asset);
            T().pruneAt = 64;
        });
    }
    return tracked;
}
}  // namespace

void RenderAssets::Track(Object* asset) {
    auto& t = T();
    // Dropping the dead now and then keeps the list near the live count without a hook in every destructor.
    if (t.assets.size() >= t.pruneAt) {
        std::erase_if(t.assets, [](const Ref<Object>& r) { return !r; });
        t.pruneAt = std::max<std::size_t>(64, t.assets.size() * 2);
    }
    t.assets.emplace_back(asset);
}

std::size_t RenderAssets::liveCount() {
    std::size_t count = 0;
    for (const auto& r : T().assets)
        if (r) ++count;
    return count;
}

}  // namespace engine
