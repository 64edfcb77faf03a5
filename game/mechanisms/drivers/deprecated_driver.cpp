/*
 * Supplies the parent pose that the older drivers use for world-space queries, refreshing it
 * lazily behind a dirty flag.
 */
#include "game/mechanisms/drivers/deprecated_driver.h"

#include "engine/core/transform.h"
#include "engine/io/application.h"
#include "engine/reflect/type_builder.h"

const FrameTransform& DEPRECATED_Driver::ParentFrame() const {
    // Outside play mode the cache is bypassed, so edits to the parent show at once. During play
    // FixedUpdate sets the flag, so an override of it must call the base.
    if (_parentFrameIsDirty || !engine::Application::IsPlaying()) {
        _parentFrameIsDirty = false;
        const Actuator* moved = actuator.Get();
        const engine::Transform* parent = moved != nullptr ? moved->transform()->parent() : nullptr;
        _parentFrame.Set(parent, false);
    }
    return _parentFrame;
}

void DEPRECATED_Driver::RegisterType(engine::TypeBuilder<DEPRECATED_Driver>& builder) {
    builder.Field("actuator", &DEPRECATED_Driver::actuator)
        .Field("isPreviewing", &DEPRECATED_Driver::isPreviewing)
        .Field("originFrameInParentSpace", &DEPRECATED_Driver::originFrameInParentSpace);
}
