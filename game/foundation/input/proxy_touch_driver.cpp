/*
 * Passes touches, taps, queries and hovering on to another behaviour, which is picked and checked
 * once at start. After that, the touch driver calls go through Forward and hovering goes through
 * OnHover. Both share _forwarding, so a chain of proxies that leads back here stops at the second
 * entry instead of looping. A rejected target is cleared, which makes the later calls take the
 * same path as having none.
 */
#include "game/foundation/input/proxy_touch_driver.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "tavik-common/core/Console/d.h"

namespace {

/// The last behaviour on the object that is a touch driver, or null.
engine::Behaviour* LastTouchDriverOn(const engine::GameObject& object) {
    // The loop runs to the end instead of stopping at the first match, so with two drivers on the
    // parent the later one wins.
    engine::Behaviour* found = nullptr;
    for (engine::Component* component : object.components()) {
        auto* behaviour = dynamic_cast<engine::Behaviour*>(component);
        if (behaviour != nullptr && !behaviour->IsDestroyRequested() &&
            dynamic_cast<ITouchDriver*>(behaviour) != nullptr)
            found = behaviour;
    }
    return found;
}

}  // namespace

void ProxyTouchDriver::Start() {
    // A target set in the scene is kept. Otherwise only the direct parent is searched, not objects
    // further up.
    if (!proxyTarget) {
        engine::Transform* parent = transform()->parent();
        if (parent != nullptr) proxyTarget = LastTouchDriverOn(*parent->gameObject());
    }
    engine::Behaviour* target = proxyTarget.Get();
    if (target == nullptr) {
        D::Error("Input",
                 "ProxyTouchDriver has no target: set proxyTarget or put a touch driver on the parent",
                 gameObject());
        return;
    }
    // The reference holds a plain behaviour, so the scene can name one that takes no touches. The
    // second test stops the proxy from forwarding to itself.
    if (dynamic_cast<ITouchDriver*>(target) == nullptr || target == this) {
        D::Error("Input", "ProxyTouchDriver target is not another touch driver:", target->name, gameObject());
        proxyTarget = {};
        return;
    }
    if (dynamic_cast<QNCommon::IHoverable*>(target) != nullptr) _hoverableTarget = target;
}

template <class R, class F>
R ProxyTouchDriver::Forward(R fallback, F&& call) {
    // The cast is repeated at each call and yields null for a null target, so one test covers both
    // a missing target and a wrong one.
    auto* driver = dynamic_cast<ITouchDriver*>(proxyTarget.Get());
    if (driver == nullptr || _forwarding) return fallback;
    // With proxies A and B aimed at each other, A calls B, B calls A, and A finds the flag set and
    // returns the fallback, which travels back through both.
    _forwarding = true;
    R result = call(*driver);
    _forwarding = false;
    return result;
}

void ProxyTouchDriver::TouchBegan(GameTouch& touch) {
    // Forward needs a result to return, so calls without one hand back a dummy value that is
    // ignored.
    Forward(false, [&](ITouchDriver& d) {
        d.TouchBegan(touch);
        return true;
    });
}
void ProxyTouchDriver::TouchStationary(GameTouch& touch) {
    Forward(false, [&](ITouchDriver& d) {
        d.TouchStationary(touch);
        return true;
    });
}
void ProxyTouchDriver::TouchMoved(GameTouch& touch) {
    Forward(false, [&](ITouchDriver& d) {
        d.TouchMoved(touch);
        return true;
    });
}
void ProxyTouchDriver::TouchEnded(GameTouch& touch) {
    Forward(false, [&](ITouchDriver& d) {
        d.TouchEnded(touch);
        return true;
    });
}
void ProxyTouchDriver::OnTap(GameTouch& touch) {
    Forward(false, [&](ITouchDriver& d) {
        d.OnTap(touch);
        return true;
    });
}
bool ProxyTouchDriver::Enabled() {
    return Forward(false, [](ITouchDriver& d) { return d.Enabled(); });
}
bool ProxyTouchDriver::CanHandleTap(GameTouch& touch) {
    return Forward(false, [&](ITouchDriver& d) { return d.CanHandleTap(touch); });
}
bool ProxyTouchDriver::CanHandleDrag(GameTouch& touch) {
    return Forward(false, [&](ITouchDriver& d) { return d.CanHandleDrag(touch); });
}
std::string ProxyTouchDriver::GetDriverName() {
    // The fallback is built as a string so that the result type is deduced as a string, not as a
    // character pointer.
    return Forward(std::string(kNoTargetName), [](ITouchDriver& d) { return d.GetDriverName(); });
}

void ProxyTouchDriver::OnHover() {
    auto* hoverable = dynamic_cast<QNCommon::IHoverable*>(_hoverableTarget.Get());
    if (hoverable == nullptr || _forwarding) return;
    _forwarding = true;
    hoverable->OnHover();
    _forwarding = false;
}
