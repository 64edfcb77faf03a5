/*
 * Registers seven camera behaviours with the reflection registry so that scene logic can reach
 * them by name. It first checks whether CameraTarget is already known in a form that lacks its
 * operations, then registers the types one after another. The check only reports; registration of
 * the remaining types goes ahead either way.
 */
#include "game/world/camera/register_camera_target_types.h"

#include "engine/core/behaviour.h"
#include "engine/reflect/type_registry.h"
#include "game/foundation/services/register_foundation_types.h"
#include "game/world/camera/camera_matrix_transition.h"
#include "game/world/camera/camera_post_render.h"
#include "game/world/camera/camera_shake.h"
#include "game/world/camera/camera_target.h"
#include "game/world/camera/camera_target_proxy.h"
#include "game/world/camera/frustum_modifier.h"
#include "game/world/camera/render_and_dispose.h"
#include "tavik-common/core/Console/d.h"

namespace {

using engine::Unregistered;

/// Registers T as a behaviour with the fields and methods its RegisterType lists.
}  // namespace

void RegisterCameraTargetTypes() {
    // LookAt serves as the probe for the whole set of operations. A null result from FindFor is
    // the normal first call, and a repeated call finds LookAt and stays silent.
    if (const engine::TypeInfo* target = engine::TypeRegistry::FindFor<CameraTarget>();
        target != nullptr && target->FindMethod("LookAt") == nullptr)
        D::Error("Camera",
                 "CameraTarget was registered without its operations; call RegisterCameraTargetTypes before "
                 "RegisterWorldTypes, or scene logic cannot cut or move the camera");
    RegisterBehaviour<CameraTarget>("CameraTarget");
    RegisterBehaviour<CameraTargetProxy>("CameraTargetProxy");
    RegisterBehaviour<CameraShake>("CameraShake");
    RegisterBehaviour<CameraMatrixTransition>("CameraMatrixTransition");
    RegisterBehaviour<FrustumModifier>("FrustumModifier");
    RegisterBehaviour<RenderAndDispose>("RenderAndDispose");
    // Registered directly with just its base, since it has no field or method to list here; the
    // guard keeps a repeated call from registering it twice.
    if (Unregistered<CameraPostRender>())
        engine::TypeRegistry::Register<CameraPostRender>("CameraPostRender", std::string(kGameModule))
            .Base<engine::Behaviour>();
}
