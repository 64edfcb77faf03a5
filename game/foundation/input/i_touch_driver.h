#pragma once
// ITouchDriver: the interface of everything touchable. The touch router hands a driver the touches
// that begin on it, phase by phase, and the taps it accepts.

#include <string>

class GameTouch;

class ITouchDriver {
  public:
    virtual ~ITouchDriver() = default;

    virtual void TouchBegan(GameTouch& touch) = 0;
    virtual void TouchStationary(GameTouch& touch) = 0;
    virtual void TouchMoved(GameTouch& touch) = 0;
    virtual void TouchEnded(GameTouch& touch) = 0;
    virtual void OnTap(GameTouch& touch) = 0;
    /// Whether the driver takes touches at all right now; the router asks before every hand-over.
    virtual bool Enabled() = 0;
    virtual bool CanHandleTap(GameTouch& touch) = 0;
    virtual bool CanHandleDrag(GameTouch& touch) = 0;
    /// The name drivers report ("DragHandle", "RotateHandle", ...).
    virtual std::string GetDriverName() = 0;
};
