#pragma once
// TestScript: targets with the usual parameter lists for the logic graph's call-method nodes. Only
// Test2 does something: a routine that walks the cube to its target at five units a second of fixed
// steps (1/12 of a unit a step).

#include <cstdint>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "game/logic/sequencer.h"

class TestScript : public engine::Behaviour {
  public:
    static constexpr float kCubeSpeed = 5.0f;

    engine::Ref<GameLogic::Sequencer> sequencer;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Transform> cube;
    engine::Ref<engine::Transform> cubeTarget;

    void PlayBookmark(const std::string& /*bookmark*/) {}
    void Test() {}
    engine::Routine Test2(std::int32_t someInteger);
    void Test3(std::int32_t /*someInteger*/, float /*someFloat*/, engine::GameObject* /*gObj*/) {}
    void Test4(std::int32_t /*someInteger*/, const std::string& /*someText*/, engine::Transform* /*gObj*/) {}
    void Test5(std::int32_t /*someInteger*/, const std::string& /*someText*/) {}
};
