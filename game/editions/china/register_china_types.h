#pragma once

/// The China edition's entry screens.
void RegisterChinaTypes();
