#pragma once
// Registers photo mode's pan and zoom controller, its bounds and its followers, with the operations
// the photo mode and the pause menu call on the controller by name.

/// Safe to call again: types already registered are left alone.
void RegisterPhotoModeTypes();
