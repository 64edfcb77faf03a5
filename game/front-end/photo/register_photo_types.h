#pragma once
// Registers photo mode's types that scene data names.

void RegisterPhotoTypes();
