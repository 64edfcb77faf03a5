#pragma once
// Registers the sample level's stand-in types and its overlay.

void RegisterSampleTypes();
