#pragma once
// QnDevPanelCheats: a marker development scenes may carry; it has no fields and does nothing.

#include "engine/core/behaviour.h"

class QnDevPanelCheats : public engine::Behaviour {};
