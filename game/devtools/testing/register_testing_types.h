/*
 * Declares a registration function that takes no arguments and returns nothing.
 */
#pragma once

void RegisterTestingTypes();
