/*
 * Declares the one function that registers the devtools menu components.
 */
#pragma once

void RegisterDevtoolsMenusTypes();
