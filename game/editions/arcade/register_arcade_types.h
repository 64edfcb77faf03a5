#pragma once

/// The arcade edition's intro and its edition text ids, with the intro video they use.
void RegisterArcadeTypes();
