#pragma once
// Registers the components that fit the screen UI to the device: aspect cap, safe-area fitters, canvas
// scaling and the small layout helpers.

void RegisterScreenTypes();
