#pragma once
// Registers the mover drivers (drag, turn, ease and bookmark handles), the scene's touch tuning and the
// logic entry points they play, with the fields and routines scene data and level scripts name.

void RegisterDriverTypes();
