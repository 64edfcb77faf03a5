#pragma once
// Registers the touch, ease, bookmark and gear drivers, their tuning and the older drivers' glow.

void RegisterDriversTypes();
