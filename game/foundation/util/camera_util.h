#pragma once
// CameraUtil: the usual way the game finds the game camera, and converts between camera space (the
// game camera's frame: x right, y up the screen, origin at the screen centre, world units), screen
// pixels and viewport coordinates (0 to 1 across and up the screen).
//
// The lookup holds no state: every call looks again, preferring the camera service's current camera,
// then the scene's camera rig, then the engine's main camera. Pointers it returns are valid for the
// current call only. Nothing here allocates.

#include "engine/camera/camera.h"
#include "engine/core/transform.h"
#include "engine/math/vector2.h"

class CameraUtil {
  public:
    /// The game camera and the transform that stands for its place in the world:
    /// - the camera service's current camera, with the transform of the rig above it;
    /// - else the scene's first rig: its first camera and its movement target;
    /// - else the main camera and its own transform.
    /// Both null in a scene without any camera. A broken rig (a service camera with no rig above it,
    /// a rig without a movement target) is reported once and stands in with its own transform.
    static void GetCameraAndCameraTransform(engine::Camera*& camera, engine::Transform*& cameraTransform);
    static engine::Camera* GetCamera();
    static engine::Transform* GetCameraTransform();

    /// World units per screen pixel of the game camera: twice its orthographic size over its pixel
    /// height. 0, after an error line, without a game camera.
    static float GetPixelToWorldUnitsConversionFactor();

    /// Camera-space point to viewport position, through the main camera's pixel size.
    static engine::Vector2 CameraSpaceToViewportSpace(engine::Vector2 camSpaceVector);
    /// Moves a viewport position of `cam` by world units on the screen.
    static engine::Vector2 AddWorldUnitsToViewportPosition(engine::Vector2 viewportPos,
                                                           engine::Vector2 additionalUnits,
                                                           engine::Camera* cam);
    /// Moves a viewport position of `cam` by pixels.
    static engine::Vector2 AddPixelsToNormalizedScreenCoordinate(engine::Vector2 viewportPos,
                                                                 engine::Camera* cam,
                                                                 engine::Vector2 additionalPixels);
    /// Pixel position, y counted from the top of the main camera's view, to camera space.
    static engine::Vector2 PixelSpaceToCameraSpace(engine::Vector2 pixelSpace);
};
