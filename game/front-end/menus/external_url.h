#pragma once
// ExternalURL: the outside links the menus open, reached through the level map. The links themselves
// come with the menus.

#include "engine/assets/scriptable_object.h"

class ExternalURL : public engine::ScriptableObject {};
