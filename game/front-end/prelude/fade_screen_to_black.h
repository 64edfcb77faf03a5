#pragma once
// FadeScreenToBlack: the prelude's level start, shared by its buttons and its resume panel. World input
// goes off, the UI host's overlay is shown and rises from clear to opaque black over one second of game
// time; the caller starts or resumes its level once it ends.

#include "engine/core/routine.h"

/// Yield it from the starting routine (`co_yield FadeScreenToBlack();`): its first step runs at once.
engine::Routine FadeScreenToBlack();
