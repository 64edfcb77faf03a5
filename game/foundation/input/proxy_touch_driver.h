#pragma once
// ProxyTouchDriver: lets a collider stand for another object's touch driver (a child collider for its
// parent's driver). Everything the router asks or tells it goes to the target and back.
//
// Without a target (none set and none found on the parent at start) the proxy is a scene error: it is
// reported once at start and then declines everything. A proxy asked again while forwarding (a loop of
// proxies) declines too rather than recursing.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "game/foundation/input/i_hoverable.h"
#include "game/foundation/input/i_touch_driver.h"

class ProxyTouchDriver : public engine::Behaviour, public ITouchDriver, public QNCommon::IHoverable {
  public:
    static constexpr const char* kNoTargetName = "ProxyTouchDriver";

    /// Set in the scene, or the last touch driver on the parent object found at start.
    engine::Ref<engine::Behaviour> proxyTarget;

    void Start() override;

    void TouchBegan(GameTouch& touch) override;
    void TouchStationary(GameTouch& touch) override;
    void TouchMoved(GameTouch& touch) override;
    void TouchEnded(GameTouch& touch) override;
    void OnTap(GameTouch& touch) override;
    bool Enabled() override;
    bool CanHandleTap(GameTouch& touch) override;
    bool CanHandleDrag(GameTouch& touch) override;
    /// The target's name; "ProxyTouchDriver" without a target.
    std::string GetDriverName() override;

    void OnHover() override;
    void OnHoverEnd() override {}

  private:
    /// Runs `call` on the live target unless a forward is already under way; `fallback` otherwise.
    template <class R, class F>
    R Forward(R fallback, F&& call);

    engine::Ref<engine::Behaviour> _hoverableTarget;
    bool _forwarding = false;
};
