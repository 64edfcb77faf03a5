#pragma once
// Registers the camera targets, the proxy, the shake, the projection transition and the frustum and
// render helpers, with the operations scene logic calls on them by name.

/// Safe to call again: types already registered are left alone. Call it before RegisterWorldTypes,
/// which would otherwise register CameraTarget without its operations.
void RegisterCameraTargetTypes();
