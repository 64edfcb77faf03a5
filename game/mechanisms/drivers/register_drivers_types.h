#pragma once
// Registers the touch, ease, bookmark, gear and animation-gear drivers, their tuning, and the older
// dragger and rotator family (actuators, drivers, touch drivers, handles, gearing, glow and sound).

void RegisterDriversTypes();
