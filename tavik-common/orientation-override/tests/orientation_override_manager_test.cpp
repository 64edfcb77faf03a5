// The orientation query: the project configuration found through the registry, the camera-aspect
// fallback, and when the registry is searched.

#include "tavik-common/orientation-override/orientation_override_manager.h"

#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/reflect/type_registry.h"
#include "tavik-common/orientation-override/orientation_override_reflection.h"
#include "tavik-common/orientation-override/register_orientation_override_types.h"
#include "testkit/test_world.h"

namespace orientationtest {

using TavikCommon::IOrientationOverrideProjectPlatformConfiguration;
using TavikCommon::OrientationOverrideManager;
using TavikCommon::RegisterProjectPlatformConfiguration;

// Count how often each configuration is constructed, which shows whether one was made once and
// kept or not made at all. They are globals, so SetUp returns them to 0 before each fixture test.
int g_landscapeMade = 0;
int g_portraitMade = 0;

class LandscapeConf : public IOrientationOverrideProjectPlatformConfiguration {
  public:
    LandscapeConf() { ++g_landscapeMade; }
    bool IsLandscape() override { return true; }
};

class PortraitConf : public IOrientationOverrideProjectPlatformConfiguration {
  public:
    PortraitConf() { ++g_portraitMade; }
    bool IsLandscape() override { return false; }
};

/// No parameterless constructor: the registry can list it but not make it.
class NeedsArgumentConf : public IOrientationOverrideProjectPlatformConfiguration {
  public:
    // Declaring a constructor with a parameter stops the compiler from supplying a default one,
    // and that is what makes this type impossible to create through the registry.
    explicit NeedsArgumentConf(bool answer) : _answer(answer) {}
    bool IsLandscape() override { return _answer; }

  private:
    bool _answer;
};

/// Registered by hand rather than through RegisterProjectPlatformConfiguration.
class HandRegisteredConf : public IOrientationOverrideProjectPlatformConfiguration {
  public:
    // Landscape here is the opposite of the test camera's portrait, so the result shows whether
    // this class was used.
    bool IsLandscape() override { return true; }
};

class OrientationOverrideManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        g_landscapeMade = 0;
        g_portraitMade = 0;
        TavikCommon::RegisterOrientationOverrideTypes();
    }

    // The aspect is width over height: 0.5 stands for a portrait screen, 2 for a landscape one.
    static engine::Camera* MainCamera(float aspect) {
        engine::GameObject* go = engine::GameObject::Create("Main Camera");
        go->tag = engine::Camera::kMainCameraTag;
        auto* camera = go->AddComponent<engine::Camera>();
        camera->SetAspect(aspect);
        return camera;
    }

    static OrientationOverrideManager& Manager() { return OrientationOverrideManager::Instance(); }

    // Constructed before SetUp runs, so the types are registered within this world.
    testkit::TestWorld world;
};

TEST_F(OrientationOverrideManagerTest, WithoutConfigurationTheMainCameraWiderThanTallIsLandscape) {
    struct Case {
        float aspect;
        bool landscape;
    };
    // A square screen is portrait: only an aspect strictly above 1 is landscape.
    const Case cases[] = {{0.5f, false}, {1.0f, false}, {1.0001f, true}, {2.0f, true}};
    // One camera serves the cases and only its aspect changes, so a remembered answer would fail
    // at 1.0001, the first landscape case.
    engine::Camera* camera = MainCamera(1.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.aspect);
        camera->SetAspect(c.aspect);
        EXPECT_EQ(OrientationOverrideManager::IsLandscape(true), c.landscape);
        EXPECT_EQ(OrientationOverrideManager::IsLandscape(false), c.landscape);
        EXPECT_EQ(OrientationOverrideManager::IsPortrait(), !c.landscape);
    }
}

TEST_F(OrientationOverrideManagerTest, WithoutConfigurationEveryQuerySearchesAgainUntilOneIsRegistered) {
    MainCamera(0.5f);
    const int before = Manager().configurationSearchCount();
    OrientationOverrideManager::IsLandscape(true);
    OrientationOverrideManager::IsPortrait();
    OrientationOverrideManager::IsLandscape(false);
    // Three queries, three searches: finding nothing is not remembered, and that is what lets a
    // configuration registered later be picked up.
    EXPECT_EQ(Manager().configurationSearchCount(), before + 3);

    RegisterProjectPlatformConfiguration<LandscapeConf>("Tests.LandscapeConf", "tests");
    // The camera at 0.5 would say portrait, so true can come only from LandscapeConf.
    EXPECT_TRUE(OrientationOverrideManager::IsLandscape(true)) << "the configuration outranks the camera";
    EXPECT_FALSE(OrientationOverrideManager::IsPortrait());
    EXPECT_EQ(Manager().configurationSearchCount(), before + 4) << "found once, then kept";
    EXPECT_EQ(g_landscapeMade, 1);
}

TEST_F(OrientationOverrideManagerTest, OptimizedInitSearchesOnceAndLaterQueriesDoNot) {
    RegisterProjectPlatformConfiguration<LandscapeConf>("Tests.LandscapeConf", "tests");
    OrientationOverrideManager::OptimizedInit();
    ASSERT_NE(Manager().configuration(), nullptr);
    const int afterInit = Manager().configurationSearchCount();
    // An exact 1 needs the manager to enter the test with no search counted; the fixture's new
    // world is relied on for that.
    EXPECT_EQ(afterInit, 1);

    OrientationOverrideManager::OptimizedInit();
    // The argument alternates, true for i of 0, 2 and 4, and the ten queries together must add no
    // search.
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(OrientationOverrideManager::IsLandscape(i % 2 == 0));
        EXPECT_FALSE(OrientationOverrideManager::IsPortrait());
    }
    EXPECT_EQ(Manager().configurationSearchCount(), afterInit);
    EXPECT_EQ(g_landscapeMade, 1);
}

TEST_F(OrientationOverrideManagerTest, TheFirstRegisteredConfigurationIsMadeAndKept) {
    // Both the camera at 2 and LandscapeConf would answer landscape, so false can come only from
    // PortraitConf, the first registered.
    MainCamera(2.0f);
    RegisterProjectPlatformConfiguration<PortraitConf>("Tests.PortraitConf", "tests");
    RegisterProjectPlatformConfiguration<LandscapeConf>("Tests.LandscapeConf", "tests");
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(OrientationOverrideManager::IsLandscape(true));
    EXPECT_EQ(g_portraitMade, 1);
    EXPECT_EQ(g_landscapeMade, 0);
}

TEST_F(OrientationOverrideManagerTest, AConfigurationThatCannotBeMadeLeavesNoneAndTheCameraDecides) {
    struct Case {
        const char* name;
        void (*registerFirst)();
    };
    // The lambdas capture nothing, so they convert to the plain function pointers of Case.
    const Case cases[] = {
        {"no parameterless constructor",
         [] { RegisterProjectPlatformConfiguration<NeedsArgumentConf>("Tests.NeedsArgumentConf", "tests"); }},
        {"registered without the configuration helper",
         [] {
             engine::TypeRegistry::Register<HandRegisteredConf>("Tests.HandRegisteredConf", "tests")
                 .Interface<IOrientationOverrideProjectPlatformConfiguration>();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The checks below count searches, instances and error lines for one case, so each pass
        // gets its own world and registers the types in it again.
        testkit::TestWorld fresh;
        TavikCommon::RegisterOrientationOverrideTypes();
        fresh.log().ExpectError("Could not make the orientation configuration");
        c.registerFirst();
        // This one could be made and would answer landscape. With the camera at 0.5, portrait
        // shows that the search did not move on to it.
        RegisterProjectPlatformConfiguration<LandscapeConf>("Tests.LandscapeConf", "tests");
        MainCamera(0.5f);

        EXPECT_FALSE(OrientationOverrideManager::IsLandscape(true)) << "only the first type is tried";
        EXPECT_TRUE(OrientationOverrideManager::IsPortrait());
        EXPECT_EQ(Manager().configuration(), nullptr);
        EXPECT_EQ(Manager().configurationSearchCount(), 2) << "none kept, so each query searches";
        EXPECT_EQ(g_landscapeMade, 0);
        // Both queries search and fail, yet the second adds no error line.
        EXPECT_EQ(fresh.log().Count(engine::LogLevel::Error, "Could not make"), 1) << "reported once";
    }
}

TEST_F(OrientationOverrideManagerTest, WithNeitherConfigurationNorMainCameraTheAnswerIsPortrait) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(OrientationOverrideManager::IsLandscape(true));
        EXPECT_TRUE(OrientationOverrideManager::IsPortrait());
    }
    // Six queries fall through to the missing camera, but only one warning is logged.
    EXPECT_EQ(world.log().Count(engine::LogLevel::Warning, "no main camera"), 1);
}

TEST_F(OrientationOverrideManagerTest, AnEngineResetForgetsTheKeptConfiguration) {
    RegisterProjectPlatformConfiguration<LandscapeConf>("Tests.LandscapeConf", "tests");
    OrientationOverrideManager::OptimizedInit();
    ASSERT_NE(Manager().configuration(), nullptr);

    engine::Engine::Reset();
    // Resetting the engine alone would leave LandscapeConf registered, and the next query would
    // find it and answer landscape again.
    engine::TypeRegistry::Reset();
    EXPECT_EQ(Manager().configuration(), nullptr);
    // Still 0 after configuration() was read, so reading it does not start a search.
    EXPECT_EQ(Manager().configurationSearchCount(), 0);
    MainCamera(0.5f);
    EXPECT_FALSE(OrientationOverrideManager::IsLandscape(true)) << "the old configuration's answer is gone";
}

// No fixture here, so the test makes its own world and registers the package's types itself.
TEST(OrientationOverrideReflection, ListsImplementersInRegistrationOrderWithoutTheInterface) {
    testkit::TestWorld world;
    TavikCommon::RegisterOrientationOverrideTypes();
    RegisterProjectPlatformConfiguration<PortraitConf>("Tests.PortraitConf", "tests");
    RegisterProjectPlatformConfiguration<LandscapeConf>("Tests.LandscapeConf", "tests");
    using TavikCommon::OrientationOverrideReflection;
    const auto types = OrientationOverrideReflection::GetTypeWithInterface<
        IOrientationOverrideProjectPlatformConfiguration>();
    // The interface is registered as well, yet only the two classes that implement it are counted.
    ASSERT_EQ(types.size(), 2u);
    EXPECT_EQ(types[0]->FullName(), "Tests.PortraitConf");
    EXPECT_EQ(types[1]->FullName(), "Tests.LandscapeConf");
    EXPECT_TRUE(OrientationOverrideReflection::GetTypeWithInterface(nullptr).empty());
}

}  // namespace orientationtest
