#pragma once
// INavInput: what the touch router and the touch proxies need of the scene's tap-to-walk input. The
// tap-to-walk component implements it and makes itself current in its set-up step; with none current,
// no walkable face is a tap candidate and a tap that no driver takes goes nowhere.

#include "engine/math/vector3.h"

class GameTouch;
class NavFace;

class INavInput {
  public:
    virtual ~INavInput() = default;

    /// Collects the walkable faces a tap at the screen point (pixels, z 0) could choose.
    virtual void PopulateCandidateFacesForTapPosition(engine::Vector3 tapPosition) = 0;
    /// Whether the last collection found any face.
    virtual bool HasCandidateFaces() = 0;
    /// The face a tap at the point would walk to, from the last collection; null for none.
    virtual NavFace* FindBestNavForTap(engine::Vector3 tapPosition) = 0;
    /// A tap that no driver took.
    virtual void OnTap(GameTouch& tap) = 0;
    /// Sends every character that accepts input to the face, with the tap ping when asked.
    virtual void BroadcastNavigateToAllCharacters(NavFace* destinationFace, bool shouldPing) = 0;

    /// The current tap-to-walk input, or null (also once its component is destroyed).
    static INavInput* Current();
    /// Makes the input current; null clears. An engine object is held weakly.
    static void SetCurrent(INavInput* input);
};
