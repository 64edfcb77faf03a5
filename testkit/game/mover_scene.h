#pragma once
// A fresh world with the mechanism types registered and, unless asked otherwise, the final pass.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "game/foundation/services/final_update_service.h"
#include "game/foundation/services/register_services_types.h"
#include "game/logic/register_logic_types.h"
#include "game/mechanisms/drivers/register_drivers_types.h"
#include "game/mechanisms/mover/mover.h"
#include "game/mechanisms/mover/register_mover_types.h"
#include "testkit/test_world.h"

struct MoverScene {
    testkit::TestWorld world;
    FinalUpdateService* pass = nullptr;

    explicit MoverScene(float frameTime = 1.0f / 60.0f, bool withPass = true) : world(frameTime) {
        RegisterServicesTypes();
        RegisterLogicTypes();
        RegisterMoverTypes();
        RegisterDriversTypes();
        if (withPass) pass = world.Spawn<FinalUpdateService>("FinalPass");
    }

    /// A mover configured right after its set-up and then started (one frame is stepped).
    Mover* AddMover(const std::string& name, const std::function<void(Mover&)>& configure = {},
                    engine::GameObject* parent = nullptr) {
        auto* mover = world.Spawn<Mover>(name, parent);
        if (configure) configure(*mover);
        world.Step();
        return mover;
    }

    /// A driver takes hold and lets go in the same gap between frames: the release rate is 0.
    static void Release(Mover& mover) {
        mover.StartInteraction();
        mover.EndInteraction();
    }

    /// Frames stepped until the mover rests, or -1 when it still moves after maxFrames.
    int StepUntilRest(const Mover& mover, int maxFrames = 600) {
        for (int frame = 1; frame <= maxFrames; ++frame) {
            world.Step();
            if (!mover.IsMoving()) return frame;
        }
        return -1;
    }
};

inline void ExpectVectorNear(const engine::Vector3& actual, const engine::Vector3& expected,
                             float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}
