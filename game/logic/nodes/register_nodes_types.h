#pragma once

/// The logic graph's node kinds: tweens and the camera; flow, scene, input, interface and audio;
/// characters and animation.
void RegisterNodesTypes();
