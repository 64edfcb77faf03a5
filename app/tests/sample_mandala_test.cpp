// The sample content's mandala: its point and symbol templates and its six-fold mirrored layout, laid
// out from the files as a mandala scene lays them out.

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "app/host.h"
#include "app/tests/host_run.h"
#include "engine/assets/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/io/path.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_file.h"
#include "game/front-end/mandala/mandala_controller.h"
#include "game/front-end/mandala/mandala_follower.h"
#include "game/front-end/mandala/mandala_layout.h"
#include "game/front-end/mandala/mandala_pen.h"
#include "game/front-end/mandala/mandala_symbol.h"
#include "testkit/test_world.h"

namespace {

using hosttest::ContentFolder;

// Builds the mandala from the Sample scene's own templates, the way a mandala scene would. The
// templates hang under an inactive root, found by walking the active scene's root objects; null
// comes back when no root has that name. The layout's one point prefab is copied under a
// controller spawned for the test, the copy takes the layout's follower and pen settings, and the
// follower then spawns its symmetries. The pens are initialised only after that, and the symbol's
// copies are counted last.
engine::Transform* Templates() {
    for (engine::GameObject* root : engine::SceneManager::GetActiveScene()->rootObjects())
        if (root->name == "Mandala Templates") return root->transform();
    return nullptr;
}

TEST(SampleMandala, TheSixFoldLayoutLaysOutTwelveFollowersWithTheirPens) {
    testkit::TestWorld world;
    const std::string content = ContentFolder();
    // The host types, the resource root and the scene files are all in place before Sample.json is
    // loaded.
    app::RegisterHostTypes();
    engine::Resources::SetRoot(engine::Path::Combine(content, "resources"));
    ASSERT_TRUE(engine::SceneFiles::Install(content));
    app::AddStandInServices();
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("scenes/Sample.json"));
    app::PlayOneScene();
    engine::Transform* templates = Templates();
    ASSERT_NE(templates, nullptr);
    EXPECT_FALSE(templates->gameObject()->activeSelf());  // templates only: the sample level draws none
    const auto* layout =
        templates->Find("Mandala Six-Fold Layout")->gameObject()->GetComponent<MandalaLayout>();
    ASSERT_NE(layout, nullptr);
    ASSERT_EQ(layout->points.size(), 1u);

    auto* controller = world.Spawn<MandalaController>("Mandala");
    // The cast is needed because the layout is held as const here while the controller's field
    // takes a mutable pointer. The test writes only to the spawned copies, never to the layout.
    controller->layout = const_cast<MandalaLayout*>(layout);
    engine::GameObject* parent = world.Create("MandalaParent", controller->gameObject());
    for (const MandalaLayout::PointDefinition& point : layout->points) {
        engine::GameObject* copy = engine::Instantiate(point.prefabToSpawn.Get(), parent->transform());
        ASSERT_NE(copy, nullptr);
        copy->GetComponent<MandalaFollower>()->layout = point.follower;
        copy->GetComponent<MandalaPen>()->layout = point.pen;
    }
    // The list is taken once, before any symmetry exists, so followers spawned inside the loop are
    // not visited and do not spawn copies of their own.
    for (MandalaFollower* follower : parent->GetComponentsInChildren<MandalaFollower>()) {
        follower->InitWithController(controller);
        follower->SpawnSymmetries();
    }

    const auto followers = parent->GetComponentsInChildren<MandalaFollower>();
    ASSERT_EQ(followers.size(), 12u);
    std::set<const engine::LineRenderer*> lines;
    for (std::size_t i = 0; i < followers.size(); ++i) {
        SCOPED_TRACE(i);
        // The first follower keeps the bare name and the others append their index, with odd ones
        // turning the opposite way: follower 3 is "Mandala Point3" with ratio -1, follower 4 has
        // ratio 1. Six turns times two directions give the twelve.
        EXPECT_EQ(followers[i]->gameObject()->name,
                  i == 0 ? "Mandala Point" : "Mandala Point" + std::to_string(i));
        EXPECT_EQ(followers[i]->layout.angleRatio, i % 2 == 1 ? -1.0f : 1.0f);
        auto* pen = followers[i]->gameObject()->GetComponent<MandalaPen>();
        ASSERT_NE(pen, nullptr);
        EXPECT_EQ(pen->mandalaFollower.Get(), followers[i]);
        ASSERT_NE(pen->starParticleSystem.Get(), nullptr);
        // Each copy's star system has to lie under its own pen; a reference still pointing at the
        // source's system would fail here.
        EXPECT_TRUE(pen->starParticleSystem->transform()->IsChildOf(pen->transform()));
        EXPECT_EQ(pen->layout.starScale, i == 0 ? 1.5f : 1.0f);
        pen->InitWithController(controller);
        ASSERT_NE(pen->lineRenderer.Get(), nullptr);
        // The line is a direct child of the shared parent, not of its pen.
        EXPECT_EQ(pen->lineRenderer->transform()->parent(), parent->transform());
        EXPECT_FLOAT_EQ(pen->lineRenderer->startWidth, 0.08f);
        lines.insert(pen->lineRenderer.Get());
    }
    // The set drops duplicates, so twelve entries mean that no two pens share a line renderer.
    EXPECT_EQ(lines.size(), 12u);

    MandalaSymbol* symbol = engine::Instantiate(
        templates->Find("Mandala Symbol")->gameObject()->GetComponent<MandalaSymbol>(), parent->transform());
    ASSERT_NE(symbol, nullptr);
    symbol->SpawnSymmetries();
    EXPECT_EQ(parent->GetComponentsInChildren<MandalaSymbol>().size(), 12u);
}

}  // namespace
