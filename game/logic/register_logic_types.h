#pragma once
// Registers the level-scripting types: saveable bases and records, bookmarks, the sequencer, triggers.

void RegisterLogicTypes();
