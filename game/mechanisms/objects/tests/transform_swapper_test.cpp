// The transform swapper: one shown transform, the others parked at growing distances, and a random
// other one shown each time its mover passes 0.99, once per pass; with fewer than two transforms a pass
// changes nothing and draws nothing.

#include "game/mechanisms/objects/transform_swapper.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/random.h"
#include "game/mechanisms/objects/register_objects_types.h"
#include "testkit/game/mover_scene.h"

namespace {

using engine::Vector3;

struct SwapScene : MoverScene {
    Mover* mover = nullptr;
    std::vector<engine::Transform*> items;
    TransformSwapper* swapper = nullptr;

    explicit SwapScene(int count) {
        RegisterObjectsTypes();
        // The travel runs from 0 to 1 along x, so the displacements passed to MoveTo can be set
        // directly against the 0.99 threshold.
        mover = AddMover("Slider", [](Mover& m) {
            m.limits.translateAxis = {1.0f, 0.0f, 0.0f};
            m.limits.minDisplacement = 0.0f;
            m.limits.maxDisplacement = 1.0f;
        });
        engine::GameObject* holder = world.Create("Swapper");
        for (int i = 0; i < count; ++i) items.push_back(world.Create("Item", holder)->transform());
        swapper = holder->AddComponent<TransformSwapper>();
        swapper->mover = mover;
        for (engine::Transform* item : items) swapper->transforms.emplace_back(item);
        swapper->onPosition = {0.0f, 1.0f, 0.0f};
        // The swapper's fields are set after it is added, so this first step must come last: it is
        // the one that shows the first item and parks the rest.
        world.Step();
    }
    void MoveTo(float displacement) {
        mover->translator.SetDisplacement(displacement);
        world.Step();
    }
    /// Exactly one item shown, every other parked at offPosition x (i + 1); the shown index.
    int Shown() {
        // Stays -1 when no item is at onPosition, which is also the answer for an empty list.
        int shown = -1;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const Vector3 at = items[i]->localPosition();
            if (at == swapper->onPosition) {
                EXPECT_EQ(shown, -1) << "two shown";
                shown = static_cast<int>(i);
            } else {
                // The parking distance grows with the index, so no two parked items share a place:
                // item 0 sits at 1 x offPosition, item 2 at 3 x.
                EXPECT_EQ(at, swapper->offPosition * static_cast<float>(i + 1)) << i;
            }
        }
        return shown;
    }
};

}  // namespace

TEST(TransformSwapper, ShowsARandomOtherTransformOncePerPassOfItsMover) {
    SwapScene scene(3);
    EXPECT_EQ(scene.Shown(), 0) << "start shows the first";

    scene.MoveTo(0.99f);
    EXPECT_EQ(scene.Shown(), 0) << "0.99 itself is not past";
    int last = 0;
    for (int pass = 0; pass < 6; ++pass) {
        SCOPED_TRACE(pass);
        scene.MoveTo(1.0f);
        const int shown = scene.Shown();
        EXPECT_NE(shown, last) << "always another one";
        EXPECT_EQ(scene.swapper->lastIndex(), shown);
        // Taken after the swap has drawn its number, so that a further draw during the same pass
        // would change the state.
        const engine::RandomState drawn = engine::Random::state();
        scene.world.Step(3);
        scene.MoveTo(0.995f);
        EXPECT_EQ(scene.Shown(), shown) << "once per pass";
        EXPECT_EQ(engine::Random::state().s0, drawn.s0) << "no draw while the pass lasts";
        // Dropping back below 0.99 ends the pass; without it the next move to 1.0 would not count
        // as a new one.
        scene.MoveTo(0.5f);
        last = shown;
    }
}

TEST(TransformSwapper, WithFewerThanTwoTransformsAPassChangesNothing) {
    for (int count : {1, 0}) {
        SCOPED_TRACE(count);
        SwapScene scene(count);
        EXPECT_EQ(scene.Shown(), count == 1 ? 0 : -1);
        const engine::RandomState before = engine::Random::state();
        // Two full passes with a return in between, so the second counts as new. Neither draws a
        // number, which keeps the random sequence the same for other users of the generator.
        scene.MoveTo(1.0f);
        scene.MoveTo(0.0f);
        scene.MoveTo(1.0f);
        EXPECT_EQ(scene.Shown(), count == 1 ? 0 : -1);
        EXPECT_EQ(engine::Random::state().s0, before.s0) << "nothing is drawn";
        EXPECT_EQ(scene.swapper->lastIndex(), count == 1 ? 0 : -1);
    }
}
