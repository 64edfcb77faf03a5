#pragma once
// The host's landscape answer to the game's orientation queries (--orientation landscape): the game
// ships answering portrait everywhere, so a run that must show its pointer screens' UI (the settings'
// graphics drop-downs, the quit button) registers this configuration ahead of the game's own.

namespace app {

/// Makes every orientation query of the run answer landscape. Call before the game's types are
/// registered: the orientation manager keeps the first configuration registered.
void UseLandscapeOrientation();

}  // namespace app
