#pragma once

/// The ending's components.
void RegisterEndingTypes();
