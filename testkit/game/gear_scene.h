#pragma once
// Gear pairs for tests and benchmarks: two movers under one root and a gear driver on the output's
// object (its moverOutput left unset, so it finds that mover), set up together so the input collects
// the gear at its set-up, as a scene load does.

#include <functional>
#include <string_view>
#include <type_traits>

#include "engine/core/game_object.h"
#include "game/mechanisms/drivers/gear_driver.h"
#include "game/mechanisms/mover/mover.h"
#include "testkit/test_world.h"

template <class Gear = GearDriver>
struct GearPair {
    engine::GameObject* root = nullptr;
    Mover* input = nullptr;
    Mover* output = nullptr;
    Gear* gear = nullptr;
};

/// `configure` sees the pair before anything is set up (limits, gear type, multiplier); the start
/// steps run at the next frame.
template <class Gear = GearDriver>
GearPair<Gear> AddGearPair(testkit::TestWorld& world, std::string_view name,
                           const std::type_identity_t<std::function<void(GearPair<Gear>&)>>& configure = {}) {
    GearPair<Gear> pair;
    pair.root = world.Create(name);
    pair.root->SetActive(false);
    pair.input = world.Spawn<Mover>("Input", pair.root);
    pair.output = world.Spawn<Mover>("Output", pair.root);
    pair.gear = pair.output->gameObject()->template AddComponent<Gear>();
    pair.gear->moverInput = pair.input;
    if (configure) configure(pair);
    pair.root->SetActive(true);
    return pair;
}
