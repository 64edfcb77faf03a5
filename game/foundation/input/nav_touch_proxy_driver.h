#pragma once
// NavTouchProxyDriver: turns a tap on its collider into a walk order to one walkable face (the face of
// its face holder, else the face nearest the proxy at start, or one given by code), with the tap ping. A
// directional proxy counts only taps while it faces the camera.
//
// The face belongs to its host, not to the proxy: a face that has left the navigation graph since is
// dropped rather than used, and a proxy with a face holder takes the holder's face again at a tap.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "game/foundation/input/i_touch_driver.h"

class NavFace;
class NavFaceHolder;

class NavTouchProxyDriver : public engine::Behaviour, public ITouchDriver {
  public:
    /// The face the proxy walks to; none: the face nearest the proxy when it starts.
    engine::Ref<NavFaceHolder> navfaceHolder;
    /// Taps count only while the proxy's forward points toward the camera.
    bool directional = false;

    void Start() override;

    NavFace* GetNavFace() const { return _navFace; }
    void SetNavFace(NavFace* face) { _navFace = face; }

    void TouchBegan(GameTouch& touch) override {}
    void TouchStationary(GameTouch& touch) override {}
    void TouchMoved(GameTouch& touch) override {}
    void TouchEnded(GameTouch& touch) override {}
    void OnTap(GameTouch& touch) override;
    bool Enabled() override { return true; }
    bool CanHandleTap(GameTouch& touch) override { return true; }
    bool CanHandleDrag(GameTouch& touch) override { return false; }
    std::string GetDriverName() override { return "NavProxyDriver"; }

  private:
    /// The face, while the scene's navigation graph still lists it; null otherwise.
    NavFace* LiveNavFace() const;

    NavFace* _navFace = nullptr;
};
