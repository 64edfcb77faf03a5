#pragma once
// Camera: orthographic or perspective projection of the world onto the screen (or a render target),
// with the conversions between world, screen pixels and viewport coordinates.
//
// Spaces. Camera space is the camera transform's rigid frame (its scale is ignored) with z flipped, so
// the camera looks along +z of its transform while camera-space points in front have negative z.
// Screen points are pixels from the bottom-left of the pixel rectangle, with z = distance in world
// units along the camera's forward. Viewport points are the same with x and y in 0..1.
// Every conversion goes through worldToCameraMatrix() and the current projectionMatrix(), so a custom
// (for example oblique) matrix moves screen points, rays and their inverses alike.
//
// Aspect and pixel size are read when asked for, so they follow a screen size change at once.

#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "engine/camera/render_target.h"
#include "engine/core/behaviour.h"
#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/ray.h"
#include "engine/math/rect.h"
#include "engine/math/vector3.h"

namespace engine {

class Camera : public Behaviour {
  public:
    static constexpr float kDefaultFieldOfView = 60.0f;
    static constexpr float kDefaultOrthographicSize = 5.0f;
    static constexpr float kDefaultNearClipPlane = 0.3f;
    static constexpr float kDefaultFarClipPlane = 1000.0f;
    /// Every layer.
    static constexpr int kEverythingMask = -1;
    static constexpr const char* kMainCameraTag = "MainCamera";

    using RenderHook = void (*)(Camera& camera);
    using AfterRenderCallback = std::function<void(Camera& camera)>;

    // Settings. The default projection is rebuilt from them whenever it is read.
    /// Independent of the projection matrix: a custom matrix keeps whatever flag was set.
    bool orthographic = false;
    /// Half the visible height in world units.
    float orthographicSize = kDefaultOrthographicSize;
    /// Vertical, in degrees.
    float fieldOfView = kDefaultFieldOfView;
    float nearClipPlane = kDefaultNearClipPlane;
    float farClipPlane = kDefaultFarClipPlane;
    Color backgroundColor{0.19215687f, 0.3019608f, 0.4745098f, 0.0f};
    /// Bit i draws layer i.
    int cullingMask = kEverythingMask;
    /// Order among cameras: lower draws first (and comes first in allCameras()).
    float depth = 0.0f;
    /// Null draws to the screen.
    Ref<RenderTarget> targetTexture;

    /// Width over height of the pixel rectangle, unless SetAspect fixed it.
    float aspect() const;
    /// A value that is not positive and finite is refused with an error line.
    void SetAspect(float value);
    void ResetAspect();

    /// The target texture's size when one is set, otherwise the screen's. Never 0.
    struct PixelSize {
        int width;
        int height;
    };
    PixelSize pixelSize() const;
    int pixelWidth() const;
    int pixelHeight() const;
    Rect pixelRect() const;

    /// The custom matrix when one is set, else the projection of the current settings.
    Matrix4x4 projectionMatrix() const;
    /// Kept until ResetProjectionMatrix: size, aspect and clip changes do not rebuild it.
    void SetProjectionMatrix(const Matrix4x4& matrix);
    void ResetProjectionMatrix();
    bool hasCustomProjection() const { return _customProjection.has_value(); }

    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const;

    Vector3 WorldToScreenPoint(const Vector3& world) const;

    /// The world-to-screen mapping as the camera stands now, for projecting many points at once: the
    /// same results as WorldToScreenPoint without working the matrices out again for each point. It
    /// does not follow later changes to the camera.
    class ScreenProjection {
      public:
        Vector3 WorldToScreenPoint(const Vector3& world) const;

      private:
        friend class Camera;
        Matrix4x4 _worldToCamera;
        Matrix4x4 _projection;
        Rect _pixelRect;
    };
    ScreenProjection GetScreenProjection() const;
    /// z of the screen point is the distance along forward at which the world point lies.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    /// The line of world points drawn under the pixel (z is ignored). Its origin is on the near plane
    /// for an orthographic camera and at the camera for a perspective one.
    Ray ScreenPointToRay(const Vector3& screen) const;
    Ray ViewportPointToRay(const Vector3& viewport) const;

    /// The first enabled camera, in allCameras() order, whose object is tagged "MainCamera"; else null.
    static Camera* main();
    /// Enabled cameras on active objects, by depth and then creation order.
    static std::vector<Camera*> allCameras();
    /// allCameras() into the caller's array; returns how many were written.
    static int GetAllCameras(std::span<Camera*> out);
    static int allCamerasCount();

    /// Asks for one render of this camera now. Does nothing until a renderer installs its hook.
    void Render();
    /// The renderer's entry point for Render(); null uninstalls it.
    static void SetRenderHook(RenderHook hook);

    /// Called by the renderer after each render of this camera, in the order added. Returns an id.
    int AddAfterRenderCallback(AfterRenderCallback callback);
    void RemoveAfterRenderCallback(int id);
    /// The renderer calls this after drawing. A callback may remove callbacks, disable the camera or
    /// destroy objects: callbacks removed during the walk are skipped, ones added wait for the next render.
    void InvokeAfterRender();

    void OnEnable() override;
    void OnDisable() override;

  private:
    struct AfterRenderEntry {
        int id;
        AfterRenderCallback callback;
    };

    /// Camera-space point at the distance whose projection lands on the normalised device point.
    Vector3 UnprojectAtDistance(float ndcX, float ndcY, float distance, const Matrix4x4& projection) const;

    std::optional<float> _aspect;
    std::optional<Matrix4x4> _customProjection;
    std::vector<AfterRenderEntry> _afterRender;
    int _nextAfterRenderId = 1;
};

}  // namespace engine
