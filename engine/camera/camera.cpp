#include "engine/camera/camera.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/core/transform.h"
#include "engine/physics/detail/enabled_registry.h"

namespace engine {
namespace {

// Below this a projection cannot be inverted at a pixel (a zero or collapsed custom matrix).
constexpr float kSingularDeterminant = 1e-12f;
// Below this |w| the point lies on the camera plane of a perspective projection and has no image.
constexpr float kMinClipW = 1e-7f;

detail::EnabledRegistry<Camera>& Cameras() {
    static detail::EnabledRegistry<Camera> registry;
    return registry;
}

Camera::RenderHook& InstalledRenderHook() {
    static Camera::RenderHook hook = nullptr;
    return hook;
}

// A NaN depth would break the ordering the sort relies on; such a camera goes last.
float SortDepth(const Camera& camera) {
    return std::isnan(camera.depth) ? Mathf::Infinity : camera.depth;
}

// Depth, then creation order (instance ids only grow, so the order is total and needs no stable sort,
// which could allocate: main() is asked for every frame).
void SortCameras() {
    auto& items = Cameras().items();
    Cameras().Prune();
    std::sort(items.begin(), items.end(), [](const Ref<Camera>& a, const Ref<Camera>& b) {
        const float da = SortDepth(*a);
        const float db = SortDepth(*b);
        if (da != db) return da < db;
        return a->GetInstanceID() < b->GetInstanceID();
    });
}

}  // namespace

// --- Settings -------------------------------------------------------------------------------------

Camera::PixelSize Camera::pixelSize() const {
    if (const RenderTarget* target = targetTexture.Get()) {
        const PixelSize size{target->pixelWidth(), target->pixelHeight()};
        if (size.width > 0 && size.height > 0) return size;
        Log::Error(
            "Camera: target texture '" + target->name + "' has no pixels; using the screen size instead",
            this);
    }
    return {Screen::width(), Screen::height()};
}

int Camera::pixelWidth() const {
    return pixelSize().width;
}
int Camera::pixelHeight() const {
    return pixelSize().height;
}

Rect Camera::pixelRect() const {
    const PixelSize size = pixelSize();
    return Rect(0.0f, 0.0f, static_cast<float>(size.width), static_cast<float>(size.height));
}

float Camera::aspect() const {
    if (_aspect) return *_aspect;
    const PixelSize size = pixelSize();
    return static_cast<float>(size.width) / static_cast<float>(size.height);
}

void Camera::SetAspect(float value) {
    if (!(value > 0.0f) || !std::isfinite(value)) {
        Log::Error(
            "Camera.SetAspect: refused aspect " + std::to_string(value) + "; it must be positive and finite",
            this);
        return;
    }
    _aspect = value;
}

void Camera::ResetAspect() {
    _aspect.reset();
}

Matrix4x4 Camera::projectionMatrix() const {
    if (_customProjection) return *_customProjection;
    const float a = aspect();
    if (orthographic)
        return Matrix4x4::Ortho(-orthographicSize * a, orthographicSize * a, -orthographicSize,
                                orthographicSize, nearClipPlane, farClipPlane);
    return Matrix4x4::Perspective(fieldOfView, a, nearClipPlane, farClipPlane);
}

void Camera::SetProjectionMatrix(const Matrix4x4& matrix) {
    _customProjection = matrix;
}
void Camera::ResetProjectionMatrix() {
    _customProjection.reset();
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    // Inverse of the rigid frame, then z negated: camera space looks down -z.
    Matrix4x4 view =
        Matrix4x4::Rotate(Quaternion::Inverse(t->rotation())) * Matrix4x4::Translate(-t->position());
    for (int col = 0; col < 4; ++col) view(2, col) = -view(2, col);
    return view;
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
    const Transform* t = transform();
    return Matrix4x4::TRS(t->position(), t->rotation(), Vector3(1.0f, 1.0f, -1.0f));
}

// --- Conversions ----------------------------------------------------------------------------------

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return GetScreenProjection().WorldToScreenPoint(world);
}

Camera::ScreenProjection Camera::GetScreenProjection() const {
    ScreenProjection projection;
    projection._worldToCamera = worldToCameraMatrix();
    projection._projection = projectionMatrix();
    projection._pixelRect = pixelRect();
    return projection;
}

Vector3 Camera::ScreenProjection::WorldToScreenPoint(const Vector3& world) const {
    const Vector3 view = _worldToCamera.MultiplyPoint3x4(world);
    const Vector4 clip = _projection * Vector4(view.x, view.y, view.z, 1.0f);
    float ndcX = clip.x;
    float ndcY = clip.y;
    if (std::fabs(clip.w) > kMinClipW) {
        ndcX /= clip.w;
        ndcY /= clip.w;
    }
    const Rect& r = _pixelRect;
    return Vector3(r.x + (ndcX + 1.0f) * 0.5f * r.width, r.y + (ndcY + 1.0f) * 0.5f * r.height, -view.z);
}

Vector3 Camera::UnprojectAtDistance(float ndcX, float ndcY, float distance, const Matrix4x4& p) const {
    // With camera-space z fixed at -distance, ndc = (row0 . v) / (row3 . v) and likewise for y are two
    // linear equations in x and y; solving them serves any projection, custom ones included.
    const float z = -distance;
    const float a11 = p(0, 0) - ndcX * p(3, 0);
    const float a12 = p(0, 1) - ndcX * p(3, 1);
    const float a21 = p(1, 0) - ndcY * p(3, 0);
    const float a22 = p(1, 1) - ndcY * p(3, 1);
    const float b1 = ndcX * (p(3, 2) * z + p(3, 3)) - p(0, 2) * z - p(0, 3);
    const float b2 = ndcY * (p(3, 2) * z + p(3, 3)) - p(1, 2) * z - p(1, 3);
    const float det = a11 * a22 - a12 * a21;
    if (std::fabs(det) < kSingularDeterminant) {
        Log::Error("Camera: the projection matrix cannot be inverted at this point; using the view axis",
                   this);
        return Vector3(0.0f, 0.0f, z);
    }
    return Vector3((b1 * a22 - a12 * b2) / det, (a11 * b2 - b1 * a21) / det, z);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    const Vector3 viewport = ScreenToViewportPoint(screen);
    const Vector3 view =
        UnprojectAtDistance(viewport.x * 2.0f - 1.0f, viewport.y * 2.0f - 1.0f, screen.z, projectionMatrix());
    return cameraToWorldMatrix().MultiplyPoint3x4(view);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    return ScreenToViewportPoint(WorldToScreenPoint(world));
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    return ScreenToWorldPoint(ViewportToScreenPoint(viewport));
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    const Rect r = pixelRect();
    return Vector3((screen.x - r.x) / r.width, (screen.y - r.y) / r.height, screen.z);
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    const Rect r = pixelRect();
    return Vector3(r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z);
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    const Vector3 viewport = ScreenToViewportPoint(screen);
    const float ndcX = viewport.x * 2.0f - 1.0f;
    const float ndcY = viewport.y * 2.0f - 1.0f;
    const Matrix4x4 projection = projectionMatrix();
    // The points under a pixel form a straight line in camera space (x and y are affine in depth), so
    // two depths give it. At depth 0 a perspective projection's line passes through the camera.
    const float startDistance = orthographic ? nearClipPlane : 0.0f;
    const Vector3 start = UnprojectAtDistance(ndcX, ndcY, startDistance, projection);
    const Vector3 further = UnprojectAtDistance(ndcX, ndcY, startDistance + 1.0f, projection);
    const Matrix4x4 toWorld = cameraToWorldMatrix();
    return Ray(toWorld.MultiplyPoint3x4(start), toWorld.MultiplyVector(further - start));
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    return ScreenPointToRay(ViewportToScreenPoint(viewport));
}

// --- The camera list ------------------------------------------------------------------------------

void Camera::OnEnable() {
    Cameras().Add(this);
}
void Camera::OnDisable() {
    Cameras().Remove(this);
}

Camera* Camera::main() {
    SortCameras();
    for (const Ref<Camera>& camera : Cameras().items())
        if (camera->gameObject()->CompareTag(kMainCameraTag)) return camera.Get();
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    SortCameras();
    std::vector<Camera*> out;
    out.reserve(Cameras().items().size());
    for (const Ref<Camera>& camera : Cameras().items()) out.push_back(camera.Get());
    return out;
}

int Camera::GetAllCameras(std::span<Camera*> out) {
    SortCameras();
    const auto& items = Cameras().items();
    const std::size_t count = std::min(out.size(), items.size());
    for (std::size_t i = 0; i < count; ++i) out[i] = items[i].Get();
    return static_cast<int>(count);
}

int Camera::allCamerasCount() {
    Cameras().Prune();
    return static_cast<int>(Cameras().items().size());
}

// --- Rendering requests ---------------------------------------------------------------------------

void Camera::Render() {
    if (RenderHook hook = InstalledRenderHook()) hook(*this);
}

void Camera::SetRenderHook(RenderHook hook) {
    InstalledRenderHook() = hook;
}

int Camera::AddAfterRenderCallback(AfterRenderCallback callback) {
    if (!callback) {
        Log::Error("Camera.AddAfterRenderCallback: empty callback ignored", this);
        return 0;
    }
    const int id = _nextAfterRenderId++;
    _afterRender.push_back({id, std::move(callback)});
    return id;
}

void Camera::RemoveAfterRenderCallback(int id) {
    std::erase_if(_afterRender, [id](const AfterRenderEntry& e) { return e.id == id; });
}

void Camera::InvokeAfterRender() {
    // Walks by id rather than over a copy, so a render allocates nothing: ids only grow and the list
    // stays in id order, so the next entry is the first one past the last id called.
    const int endId = _nextAfterRenderId;
    const Ref<Camera> self(this);
    int lastId = 0;
    while (self) {
        auto next = std::find_if(_afterRender.begin(), _afterRender.end(),
                                 [lastId](const AfterRenderEntry& e) { return e.id > lastId; });
        if (next == _afterRender.end() || next->id >= endId) return;
        lastId = next->id;
        if (!next->callback) continue;  // running further up the stack (a nested render)
        // Moved out for the call: the callback may remove itself, which would free it mid-call.
        AfterRenderCallback callback = std::move(next->callback);
        next->callback = nullptr;
        callback(*this);
        if (!self) return;  // destroyed by the callback
        auto home = std::find_if(_afterRender.begin(), _afterRender.end(),
                                 [id = lastId](const AfterRenderEntry& e) { return e.id == id; });
        if (home != _afterRender.end()) home->callback = std::move(callback);
    }
}

}  // namespace engine
