/*
 * Test2 moves the cube one step per resume and yields between steps.
 */
#include "game/devtools/harnesses/test_script.h"

#include "game/logic/time_utils.h"

engine::Routine TestScript::Test2(std::int32_t /*someInteger*/) {
    while (true) {
        engine::Transform* moved = cube.Get();
        engine::Transform* target = cubeTarget.Get();
        // The exact comparison works because MoveTowards lands on the target instead of passing
        // it. Both references are read again each step, so losing either ends the walk.
        if (moved == nullptr || target == nullptr || moved->position() == target->position()) co_return;
        moved->SetPosition(engine::Vector3::MoveTowards(moved->position(), target->position(),
                                                        kCubeSpeed * GameLogic::TimeUtils::fixedDeltaTime));
        co_yield nullptr;
    }
}
