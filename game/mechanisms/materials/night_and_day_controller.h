#pragma once
// NightAndDayController: a marker that scenes place with their night-and-day blenders; it has no
// fields and no behaviour of its own.

#include "engine/core/behaviour.h"

class NightAndDayController : public engine::Behaviour {};
