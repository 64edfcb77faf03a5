#pragma once
// BookPlaneScaler: keeps the bookshelf's backdrop plane as high as the camera's view and three
// quarters as wide, standing behind the shelf.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
class Camera;
template <class T>
class TypeBuilder;
}  // namespace engine

class BookPlaneScaler : public engine::Behaviour {
  public:
    engine::Ref<engine::Camera> mainCamera;

    void Start() override;
    void Update() override;

    static void RegisterType(engine::TypeBuilder<BookPlaneScaler>& builder);
};
