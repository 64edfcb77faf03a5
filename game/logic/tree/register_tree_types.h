#pragma once

/// The tree levels' growth, stage switches, actuators and line helpers.
void RegisterTreeTypes();
