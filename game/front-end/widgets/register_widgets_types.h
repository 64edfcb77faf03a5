#pragma once
// Registers the small front-end components (faders, buttons, labels) that scenes place.

void RegisterWidgetsTypes();
