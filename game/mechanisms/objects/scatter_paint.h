#pragma once
// ScatterPaint: an editor helper kept with some scenes; it has no fields and no behaviour in this build.

#include "engine/core/behaviour.h"

class ScatterPaint : public engine::Behaviour {};
