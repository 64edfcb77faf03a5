#pragma once
// Registers the touch, ease, bookmark and gear drivers, their tuning, and the older dragger and rotator
// family (actuators, drivers, touch drivers, handles, gearing and glow).

void RegisterDriversTypes();
