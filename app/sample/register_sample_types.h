#pragma once
// Registers the sample level's stand-in types.

void RegisterSampleTypes();
