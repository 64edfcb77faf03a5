#pragma once
// Registers the camera service and rig, camera targets and their moves, photo-mode pan and zoom, and the
// nested zoom.

void RegisterCameraTypes();
