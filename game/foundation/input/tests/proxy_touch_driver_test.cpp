// Proxy drivers: a child collider standing for its parent's driver, and the proxy's failure modes.

#include "game/foundation/input/proxy_touch_driver.h"

#include <gtest/gtest.h>

#include "testkit/game/input_scene.h"

using engine::TouchPhase;
using inputtest::InputScene;
using inputtest::Pixel;
using inputtest::RecordingDriver;

// The parent's driver takes drags only, so the drag search runs in the Began frame; the ray hits
// the handle, whose proxy passes the calls on to the lever.
TEST(ProxyTouchDriver, ChildProxyAnswersForItsParentsDriverAndForwardsTheMoves) {
    InputScene scene;
    engine::GameObject* parent = scene.world.Create("Lever");
    auto* target = parent->AddComponent<RecordingDriver>();  // no collider of its own, not collected
    target->acceptsTap = false;
    target->acceptsDrag = true;
    engine::GameObject* child = scene.world.Create("Lever Handle", parent);
    child->AddComponent<engine::BoxCollider>();
    // The proxy must sit on the object with the collider, because the router matches drivers to
    // the object the ray hit.
    auto* proxy = scene.AddCollected<ProxyTouchDriver>(child);
    scene.StartInput();

    scene.Touch(TouchPhase::Began, Pixel(0.0f, 0.0f));
    GameTouch probe;
    EXPECT_EQ(proxy->GetDriverName(), "Lever");
    EXPECT_FALSE(proxy->CanHandleTap(probe));
    EXPECT_TRUE(proxy->CanHandleDrag(probe));
    EXPECT_TRUE(proxy->Enabled());
    target->enabledAnswer = false;
    EXPECT_FALSE(proxy->Enabled());
    // Restored before the next frame: the router ends a touch whose owner is disabled, so the move
    // would otherwise arrive as an end.
    target->enabledAnswer = true;

    scene.Touch(TouchPhase::Moved, Pixel(0.2f, 0.0f));
    scene.Touch(TouchPhase::Ended, Pixel(0.2f, 0.0f));
    EXPECT_EQ(target->Calls(), "Began Moved Ended");
}

TEST(ProxyTouchDriver, ProxyWithoutTargetIsReportedAndDeclinesEverything) {
    InputScene scene;
    scene.world.log().ExpectError("ProxyTouchDriver has no target");
    engine::GameObject* object = scene.world.Create("Orphan");
    object->AddComponent<engine::BoxCollider>();
    auto* proxy = scene.AddCollected<ProxyTouchDriver>(object);
    // Lies 3 units further along the same line of sight, so it is reached only if the nearer proxy
    // refuses.
    RecordingDriver* behind = scene.AddDriver("Behind", {0.0f, 0.0f, 3.0f}, false, true);
    scene.StartInput();
    scene.Touch(TouchPhase::Began, Pixel(0.0f, 0.0f));
    GameTouch probe;
    EXPECT_FALSE(proxy->Enabled());
    EXPECT_FALSE(proxy->CanHandleDrag(probe));
    EXPECT_EQ(proxy->GetDriverName(), "ProxyTouchDriver");
    EXPECT_EQ(behind->Calls(), "Began") << "a declining proxy does not swallow the touch";
    // The router and the lines above query the proxy several times, yet the missing target is
    // logged once.
    EXPECT_EQ(scene.world.log().Count(engine::LogLevel::Error, "has no target"), 1);
}

TEST(ProxyTouchDriver, ProxiesPointingAtEachOtherDeclineInsteadOfRecursing) {
    InputScene scene;
    auto* a = scene.world.Create("A")->AddComponent<ProxyTouchDriver>();
    auto* b = scene.world.Create("B")->AddComponent<ProxyTouchDriver>();
    a->proxyTarget = b;
    b->proxyTarget = a;
    scene.world.Step();
    GameTouch probe;
    EXPECT_FALSE(a->Enabled());
    EXPECT_FALSE(b->CanHandleTap(probe));
    // Nothing is asserted here: the test passes if the call returns, since blind forwarding would
    // bounce between the two until the stack ran out.
    a->TouchBegan(probe);
}
