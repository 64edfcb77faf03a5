#pragma once
// SettingsCanvasLogic: the settings screen. Declared so far only as the component the pause menu keeps
// a reference to; the settings screen's own work comes with the menus.

#include "engine/core/behaviour.h"

class SettingsCanvasLogic : public engine::Behaviour {};
