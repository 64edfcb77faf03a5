#pragma once
// StandaloneChineseDisabler: a marker the China edition's scenes carry; it has no behaviour.

#include "engine/core/behaviour.h"

class StandaloneChineseDisabler : public engine::Behaviour {};
