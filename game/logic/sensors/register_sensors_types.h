#pragma once
// Registers the sensor kinds that read mechanisms and light.

void RegisterSensorsTypes();
