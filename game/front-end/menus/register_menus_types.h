#pragma once
// Registers the menu screens' types that scene data names.

void RegisterMenusTypes();
