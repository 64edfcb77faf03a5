#pragma once
// BookmarkRunner: plays one bookmark when told, for interface and animation events of the scene.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace GameLogic {

class Bookmark;

class BookmarkRunner : public engine::Behaviour {
  public:
    engine::Ref<Bookmark> bookmark;

    void RunBookmark();

    static void RegisterType(engine::TypeBuilder<BookmarkRunner>& builder);
};

}  // namespace GameLogic
