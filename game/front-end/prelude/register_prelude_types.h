#pragma once
// Registers the prelude front end: its level buttons, their controller, the resume panel and the
// scene's entry logic.

void RegisterPreludeTypes();
