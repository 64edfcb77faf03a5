#pragma once

/// The logic graph's node kinds: tweens and the camera.
void RegisterNodesTypes();
