/*
 * Turns a row of blocks by blending between two driver rotations. Start has to run first, because
 * Update turns only the blocks collected in _children; the gizmo drawing falls back to the
 * assigned blocks while that list is empty.
 */
#include "game/mechanisms/objects/double_ended_sausage_block.h"

#include "engine/core/game_object.h"
#include "engine/math/quaternion.h"
#include "engine/reflect/type_builder.h"
#include "game/mechanisms/objects/sausage_block.h"
#include "tavik-common/core/Console/d.h"

void DoubleEndedSausageBlock::Start() {
    // Cleared first so that a repeated Start does not list a block twice.
    _children.clear();
    if (!startDriver || !endDriver)
        D::Error("DoubleEndedSausageBlock", gameObject()->name, "needs",
                 !startDriver ? "a startDriver" : "an endDriver", "; its blocks stay as they are.", this);
    for (const engine::Ref<engine::Transform>& block : blocks) {
        engine::Transform* moved = block.Get();
        // Empty slots are dropped and do not count towards n: five slots with one empty give n =
        // 4.
        if (moved == nullptr) continue;
        SausageBlock::MakePivot(*moved, *transform());
        _children.emplace_back(moved);
    }
}

void DoubleEndedSausageBlock::Update() {
    const engine::Transform* start = startDriver.Get();
    const engine::Transform* end = endDriver.Get();
    if (start == nullptr || end == nullptr) return;
    const engine::Quaternion from = start->rotation();
    const engine::Quaternion to = end->rotation();
    const float count = static_cast<float>(_children.size());
    // Four blocks take the fractions 0, 0.25, 0.5 and 0.75. A block destroyed later is skipped but
    // still counted, so the others keep their fractions. With no blocks the loop body never runs,
    // so nothing is divided by zero.
    for (std::size_t i = 0; i < _children.size(); ++i)
        if (engine::Transform* block = _children[i].Get())
            block->SetRotation(engine::Quaternion::Lerp(from, to, static_cast<float>(i) / count));
}

void DoubleEndedSausageBlock::OnDrawGizmos() const {
    SausageBlock::DrawBlockUps(_children.empty() ? blocks : _children);
}

void DoubleEndedSausageBlock::RegisterType(engine::TypeBuilder<DoubleEndedSausageBlock>& builder) {
    builder.Field("startDriver", &DoubleEndedSausageBlock::startDriver)
        .Field("endDriver", &DoubleEndedSausageBlock::endDriver)
        .Field("blocks", &DoubleEndedSausageBlock::blocks);
}
