#pragma once

/// The scripts that single levels carry.
void RegisterLevelsTypes();
