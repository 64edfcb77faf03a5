#pragma once
// PlayBookmark: plays another bookmark (of this graph or another) and, with `wait`, stays running until
// that bookmark has finished playing.

#include <string>

#include "engine/core/object.h"
#include "game/logic/task_node.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace GameLogic {

class Bookmark;

class PlayBookmark : public TaskNode {
  public:
    engine::Ref<Bookmark> bookmark;
    bool wait = true;

    /// No bookmark: Error. A bookmark of an inactive graph: finished without playing. Else played, and
    /// finished at once unless waiting.
    void OnExecute() override;
    void Tick() override;
    /// Never waits: under fast-forward the played nodes have all finished inside the call.
    void FastForwardExecute() override;
    std::string info() const override;
    std::string icon() const override { return "\xEF\x80\x9D"; }  // U+F01D

    static void RegisterType(engine::TypeBuilder<PlayBookmark>& builder);
};

}  // namespace GameLogic
