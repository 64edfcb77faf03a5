#pragma once
// The scene the tween and camera node tests and benchmarks start from: the logic scene with a tween
// service, quarter-second frames (so fractions of a second add up exactly), and makers for a tween
// target and for the mover nodes.

#include <string>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/foundation/tween/register_tween_types.h"
#include "game/foundation/tween/tween_service.h"
#include "game/logic/nodes/move_tween.h"
#include "game/logic/nodes/register_nodes_types.h"
#include "testkit/game/logic_scene.h"

namespace logictest {

struct TweenNodeScene : LogicScene {
    static constexpr float kFrame = 0.25f;
    TweenService* tweens = nullptr;

    TweenNodeScene() {
        RegisterTweenTypes();
        RegisterNodesTypes();
        engine::Time::SetFrameTime(kFrame);
        tweens = world.Spawn<TweenService>("Tween Service");
        // One frame behind: between frames the frame time reads a quarter second, as in a running game
        // (before the first frame it reads 0).
        world.Step(1);
    }

    engine::Transform* Target(const std::string& name = "Target") { return world.Create(name)->transform(); }

    /// A node of kind T tweening `target` over `duration` seconds.
    template <class T>
    T* Tween(const std::string& name, engine::Transform* target, float duration = 1.0f) {
        T* node = Add<T>(name);
        node->tweenParameters.target = engine::Ref<engine::Transform>(target);
        node->tweenParameters.duration = duration;
        return node;
    }
};

}  // namespace logictest
