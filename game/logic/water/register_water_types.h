#pragma once

/// The water puzzle's components.
void RegisterWaterTypes();
