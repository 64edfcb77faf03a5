#pragma once
// PlenvoProfileHandler: the subscription service's player profile. Only the signed-in flag is declared
// so far; the subscription edition sets it when a profile signs in or out.

class PlenvoProfileHandler {
  public:
    /// Whether a player profile of the subscription service is signed in. Cleared by the engine's reset.
    static bool IsAuthenticated();
    static void SetAuthenticated(bool authenticated);
    /// Whether the subscription edition has made its profile handler (set by the edition's launcher);
    /// the attribution permission is asked only then. Cleared by the engine's reset.
    static bool Exists();
    static void SetExists(bool exists);
};
