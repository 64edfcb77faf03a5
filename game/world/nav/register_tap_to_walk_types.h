#pragma once
// Registers the tap-to-walk types with the type registry, once per registry.

void RegisterTapToWalkTypes();
