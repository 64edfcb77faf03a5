#pragma once
// Registers the special chapter's types that scene data names.

void RegisterKvrTypes();
