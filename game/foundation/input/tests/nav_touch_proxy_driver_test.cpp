// The touch proxy that turns a tap on its collider into a walk to one face.

#include "game/foundation/input/nav_touch_proxy_driver.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/input/touch_gesture.h"
#include "game/world/nav/nav_face_holder.h"
#include "game/world/nav/nav_service.h"
#include "testkit/game/input_scene.h"

using inputtest::InputScene;
using inputtest::Pixel;

namespace {

// The world owns the service and the proxy, but the two faces belong to this struct and the graph
// only gets their pointers. That lets a test take a face out of the graph and destroy it.
struct ProxyScene {
    InputScene scene;
    NavService* navService = nullptr;
    std::unique_ptr<NavFace> near;
    std::unique_ptr<NavFace> far;
    NavTouchProxyDriver* proxy = nullptr;

    /// `configure` runs before the proxy's start step.
    ProxyScene(bool directional, float yawDegrees,
               const std::function<void(ProxyScene&, NavTouchProxyDriver&)>& configure = nullptr) {
        navService = scene.world.Spawn<NavService>("NavService");
        // The farther face, at height 3, is registered before the one at 0.6, so taking the first
        // face in the list would fail the nearest-face check.
        far = std::make_unique<NavFace>(engine::Vector3(0.0f, 3.0f, 0.0f), engine::Quaternion::identity, true,
                                        false);
        near = std::make_unique<NavFace>(engine::Vector3(0.0f, 0.6f, 0.0f), engine::Quaternion::identity,
                                         true, false);
        navService->RegisterNavFace(far.get());
        navService->RegisterNavFace(near.get());
        engine::GameObject* object = scene.world.Create("Door Proxy");
        object->transform()->SetRotation(engine::Quaternion::Euler(0.0f, yawDegrees, 0.0f));
        object->AddComponent<engine::BoxCollider>();
        proxy = scene.AddCollected<NavTouchProxyDriver>(object);
        proxy->directional = directional;
        if (configure) configure(*this, *proxy);
        scene.StartInput();
    }

    void Tap() {
        const engine::TouchGesture tap = engine::TouchGesture::Tap(0, Pixel(0.0f, 0.0f));
        for (int frame = 0; frame < tap.frameCount(); ++frame) {
            tap.Apply(frame, engine::Input::Device());
            scene.world.Step();
        }
    }
};

}  // namespace

TEST(NavTouchProxyDriver, TapSendsTheCharactersToTheNearestFaceUnlessADirectionalProxyFacesAway) {
    struct Case {
        const char* label;
        bool directional;
        float yaw;  // 0: the proxy's forward is the camera's; 180: it faces the camera
        bool walks;
    };
    // At yaw 0 the two forwards agree and their dot product is 1, so a directional proxy ignores
    // the tap. At 180 it is -1, below zero, and the tap counts.
    const Case cases[] = {
        {"not directional", false, 0.0f, true},
        {"directional, facing away from the camera", true, 0.0f, false},
        {"directional, facing the camera", true, 180.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ProxyScene s(c.directional, c.yaw);
        s.Tap();
        EXPECT_EQ(s.proxy->GetNavFace(), s.near.get()) << "the face nearest the proxy at start";
        if (c.walks) {
            EXPECT_EQ(s.scene.nav.broadcasts, std::vector<NavFace*>{s.near.get()});
            EXPECT_EQ(s.scene.nav.pings, std::vector<bool>{true});
        } else {
            EXPECT_TRUE(s.scene.nav.broadcasts.empty());
        }
        // This holds for the ignored tap too: the proxy accepts it from the router before testing
        // its direction, so the tap does not fall through to walking.
        EXPECT_TRUE(s.scene.nav.taps.empty()) << "the proxy took the tap";
    }
}

TEST(NavTouchProxyDriver, FaceThatLeftTheGraphIsDroppedNotUsed) {
    ProxyScene s(false, 0.0f);
    // This step lets the proxy start and store the near face while the graph still lists it.
    s.scene.world.Step();
    // The face leaves the graph before it is destroyed, so the list holds no dead pointer. The
    // proxy still has the old address, but only compares it with the list and does not follow it.
    s.navService->UnRegisterNavFace(s.near.get());
    s.near.reset();
    s.Tap();
    // The far face is still registered, yet no walk goes there: the nearest face is searched for
    // at start, not at a tap.
    EXPECT_TRUE(s.scene.nav.broadcasts.empty());
    EXPECT_EQ(s.proxy->GetNavFace(), nullptr);
}

TEST(NavTouchProxyDriver, AProxyWithAFaceHolderWalksToTheHoldersFaceNotTheNearest) {
    ProxyScene s(false, 0.0f, [](ProxyScene& scene, NavTouchProxyDriver& proxy) {
        engine::GameObject* object = scene.scene.world.Create("Doorstep");
        // At height 8 the holder's face is farther from the proxy than both registered faces, so a
        // search by distance would pick the one at 0.6 instead.
        object->transform()->SetPosition({0.0f, 8.0f, 0.0f});
        proxy.navfaceHolder = object->AddComponent<NavFaceHolder>();
    });
    s.Tap();
    ASSERT_NE(s.proxy->GetNavFace(), nullptr);
    EXPECT_EQ(s.proxy->GetNavFace(), s.proxy->navfaceHolder->navFace());
    EXPECT_EQ(s.scene.nav.broadcasts, std::vector<NavFace*>{s.proxy->GetNavFace()});
}

TEST(NavTouchProxyDriver, AHoldersFaceIsTakenAgainAtATapOnceTheHolderIsBack) {
    // The proxy can lose its face in two ways: it had one that left the graph, or it started
    // before the holder had made any. A later tap must recover from both.
    enum class Off { DisabledBetweenTaps, InactiveAtTheProxysStart };
    for (const Off off : {Off::DisabledBetweenTaps, Off::InactiveAtTheProxysStart}) {
        SCOPED_TRACE(off == Off::DisabledBetweenTaps ? "holder switched off between taps"
                                                     : "holder inactive when the proxy started");
        NavFaceHolder* holder = nullptr;
        ProxyScene s(false, 0.0f, [&](ProxyScene& scene, NavTouchProxyDriver& proxy) {
            engine::GameObject* object = scene.scene.world.Create("Doorstep");
            object->transform()->SetPosition({0.0f, 8.0f, 0.0f});
            // The object is switched off before the holder is added, so the holder is not enabled
            // and makes no face. In the other order it could make one at once.
            if (off == Off::InactiveAtTheProxysStart) object->SetActive(false);
            holder = object->AddComponent<NavFaceHolder>();
            proxy.navfaceHolder = holder;
        });
        if (off == Off::DisabledBetweenTaps) {
            s.Tap();
            ASSERT_EQ(s.scene.nav.broadcasts.size(), 1u);
            holder->SetEnabled(false);
            // The proxy finds its stored face gone from the graph, asks the holder again, still
            // gets no listed face and drops it without an order.
            s.Tap();
            EXPECT_EQ(s.scene.nav.broadcasts.size(), 1u)
                << "no walk while the holder's face is out of the graph";
            holder->SetEnabled(true);
        } else {
            // At start the proxy had a holder without a face and did not fall back to the nearest
            // one, so this tap has nowhere to send anyone.
            s.Tap();
            EXPECT_TRUE(s.scene.nav.broadcasts.empty()) << "the holder has made no face yet";
            holder->gameObject()->SetActive(true);
        }
        // The count is 1 when the holder was switched off between taps and 0 when it began
        // inactive, so the check below asks for one more walk, not a fixed total.
        const std::size_t before = s.scene.nav.broadcasts.size();

        s.Tap();

        ASSERT_NE(holder->navFace(), nullptr);
        ASSERT_EQ(s.scene.nav.broadcasts.size(), before + 1);
        EXPECT_EQ(s.scene.nav.broadcasts.back(), holder->navFace());
        EXPECT_EQ(s.proxy->GetNavFace(), holder->navFace());
    }
}
