#pragma once
// Registers the touch, ease, bookmark, gear and animation-gear drivers, their tuning and the older drivers'
// glow.

void RegisterDriversTypes();
