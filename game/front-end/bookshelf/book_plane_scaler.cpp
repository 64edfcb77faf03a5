/*
 * Fits a backdrop to the camera's orthographic size every frame, so a change of zoom is followed
 * at once; without a camera it logs once at start and keeps its scale.
 */
#include "game/front-end/bookshelf/book_plane_scaler.h"

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/reflect/type_builder.h"
#include "tavik-common/core/Console/d.h"

void BookPlaneScaler::Start() {
    transform()->SetLocalPosition({0.0f, 0.0f, 2.0f});
    if (!mainCamera) D::Error("BookPlaneScaler", "No camera given: the backdrop keeps its size", this);
}

void BookPlaneScaler::Update() {
    const engine::Camera* camera = mainCamera.Get();
    if (camera == nullptr) return;
    const float size = camera->orthographicSize;
    // A size of 5 gives 7.5 wide by 10 high, a 3:4 shape.
    transform()->SetLocalScale({2.0f * size * 0.75f, 2.0f * size, 1.0f});
}

void BookPlaneScaler::RegisterType(engine::TypeBuilder<BookPlaneScaler>& builder) {
    builder.Field("mainCamera", &BookPlaneScaler::mainCamera);
}
