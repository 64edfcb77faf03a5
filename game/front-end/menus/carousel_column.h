#pragma once
// CarouselColumn: a marker that scenes carry; no code drives it.

#include "engine/core/behaviour.h"

class CarouselColumn : public engine::Behaviour {};
