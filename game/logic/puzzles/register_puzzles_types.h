#pragma once

/// The level scripts tied to their mechanisms and characters.
void RegisterPuzzlesTypes();
