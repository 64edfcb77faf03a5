/*
 * Counts nested batches in one global depth and gathers behaviours in one shared list, which the
 * destructor that brings the depth back to zero sorts and activates.
 */
#include "engine/core/activation_batch.h"

#include <algorithm>
#include <climits>

#include "engine/core/behaviour.h"
#include "engine/core/behaviour_lifecycle.h"

namespace engine {
namespace {
int g_depth = 0;
std::vector<Ref<Behaviour>>& Collected() {
    static std::vector<Ref<Behaviour>> collected;
    return collected;
}
}  // namespace

ActivationBatch::ActivationBatch() {
    ++g_depth;
}

ActivationBatch::~ActivationBatch() {
    if (--g_depth > 0) return;
    std::vector<Ref<Behaviour>> batch;
    // The depth is already zero and the shared list now empty, so a batch opened by a callback
    // below fills a fresh list without disturbing this walk.
    batch.swap(Collected());
    std::stable_sort(batch.begin(), batch.end(), [](const Ref<Behaviour>& a, const Ref<Behaviour>& b) {
        auto order = [](const Behaviour* x) { return x != nullptr ? x->executionOrder() : INT_MAX; };
        return order(a.Get()) < order(b.Get());
    });
    for (auto& ref : batch)
        if (Behaviour* b = ref.Get()) BehaviourLifecycle::Activate(b);
}

bool ActivationBatch::IsOpen() {
    return g_depth > 0;
}

void ActivationBatch::Collect(Behaviour* behaviour) {
    Collected().emplace_back(behaviour);
}

}  // namespace engine
