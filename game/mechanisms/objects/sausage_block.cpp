/*
 * Turns a set of blocks in step with a driver. SetChildren lists the blocks, Start wraps each in a
 * pivot, and Update writes the driver's angles to the same list, so the list has to be complete
 * before the pivots are made.
 */
#include "game/mechanisms/objects/sausage_block.h"

#include "engine/core/game_object.h"
#include "engine/io/application.h"
#include "engine/math/color.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/gizmo_recorder.h"
#include "tavik-common/core/Console/d.h"

namespace {

/// The length of the up line drawn on each block in the editor.
constexpr float kBlockUpLineLength = 1.5f;

}  // namespace

void SausageBlock::SetChildren() {
    // Clearing first makes a repeated call rebuild the list instead of doubling it; without a
    // parent it stays empty.
    _children.clear();
    const engine::Transform* parent = blocks.Get();
    if (parent == nullptr) return;
    for (engine::Transform* child : parent->children())
        if (child->gameObject()->activeInHierarchy()) _children.emplace_back(child);
}

// The pivot takes the block's pose before the block goes under it, which leaves the block with no
// local offset or turn. A block authored at a yaw of 30 degrees thus stands at 120 when the
// driver's local yaw is 90, as long as its pivot has not turned.
engine::Transform* SausageBlock::MakePivot(engine::Transform& block, engine::Transform& owner) {
    engine::GameObject* pivot = engine::GameObject::Create(block.gameObject()->name + " Pivot");
    pivot->transform()->SetPositionAndRotation(block.position(), block.rotation());
    pivot->transform()->SetParent(&owner, true);
    block.SetParent(pivot->transform(), true);
    return pivot->transform();
}

void SausageBlock::Start() {
    SetChildren();
    if (!driverBlock || !blocks)
        D::Error("SausageBlock", gameObject()->name, "needs", !driverBlock ? "a driverBlock" : "its blocks",
                 "; its blocks stay as they are.", this);
    // Runs over the stored list, not the parent's children, because each MakePivot takes a block
    // out from under its old parent.
    for (const engine::Ref<engine::Transform>& block : _children)
        if (engine::Transform* moved = block.Get()) MakePivot(*moved, *transform());
}

void SausageBlock::Update() {
    const engine::Transform* driver = driverBlock.Get();
    // Without a driver the blocks keep the angles they last had.
    if (driver == nullptr) return;
    const engine::Vector3 angles = driver->localEulerAngles();
    for (const engine::Ref<engine::Transform>& block : _children)
        if (engine::Transform* moved = block.Get()) moved->SetLocalEulerAngles(angles);
}

void SausageBlock::DrawBlockUps(const std::vector<engine::Ref<engine::Transform>>& blocks) {
    engine::GizmoRecorder::Scope keep;
    engine::GizmoRecorder::SetMatrix(engine::Matrix4x4::identity);
    engine::GizmoRecorder::SetColor(engine::Color::green);
    for (const engine::Ref<engine::Transform>& block : blocks)
        if (const engine::Transform* t = block.Get())
            engine::GizmoRecorder::DrawLine(t->position(), t->position() + t->up() * kBlockUpLineLength);
}

void SausageBlock::OnDrawGizmos() {
    // During play the blocks sit under their pivots and are no longer direct children of `blocks`,
    // so collecting again would lose them.
    if (!engine::Application::IsPlaying()) SetChildren();
    DrawBlockUps(_children);
}

void SausageBlock::RegisterType(engine::TypeBuilder<SausageBlock>& builder) {
    builder.Field("driverBlock", &SausageBlock::driverBlock)
        .Field("blocks", &SausageBlock::blocks)
        .Method("SetChildren", &SausageBlock::SetChildren);
}
