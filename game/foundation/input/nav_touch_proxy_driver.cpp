#include "game/foundation/input/nav_touch_proxy_driver.h"

#include <algorithm>

#include "engine/camera/camera.h"
#include "engine/core/transform.h"
#include "game/foundation/input/i_nav_input.h"
#include "game/foundation/util/camera_util.h"
#include "game/world/nav/nav_face.h"
#include "game/world/nav/nav_face_holder.h"
#include "game/world/nav/nav_graph_queries.h"
#include "game/world/nav/nav_service.h"
#include "tavik-common/core/Console/d.h"

void NavTouchProxyDriver::Start() {
    if (_navFace != nullptr) return;
    // A holder makes its face when it is first enabled, before any start step.
    if (const NavFaceHolder* holder = navfaceHolder.Get(); holder != nullptr) {
        _navFace = holder->navFace();
        return;
    }
    engine::Ref<NavService> service = NavService::Instance();
    if (service) _navFace = NavGraphQueries::GetNavClosestToWorldPoint(*service, transform()->position());
}

NavFace* NavTouchProxyDriver::LiveNavFace() const {
    if (_navFace == nullptr) return nullptr;
    engine::Ref<NavService> service = NavService::Instance();
    if (!service) return nullptr;
    const auto& faces = service->navFaces();
    return std::find(faces.begin(), faces.end(), _navFace) != faces.end() ? _navFace : nullptr;
}

void NavTouchProxyDriver::OnTap(GameTouch& touch) {
    NavFace* face = LiveNavFace();
    if (face == nullptr) {
        // A holder's face is out of the graph while the holder is switched off (the nested zoom does
        // so), or was not made yet at the proxy's start: it is asked again at every tap.
        _navFace = nullptr;
        if (const NavFaceHolder* holder = navfaceHolder.Get(); holder != nullptr)
            _navFace = holder->navFace();
        face = LiveNavFace();
        if (face == nullptr) {
            _navFace = nullptr;
            return;
        }
    }
    if (directional) {
        engine::Camera* camera = CameraUtil::GetCamera();
        if (camera == nullptr) {
            D::Error("Input", "NavTouchProxyDriver: no game camera to face; the tap is ignored",
                     gameObject());
            return;
        }
        const float facing = engine::Vector3::Dot(transform()->forward(), camera->transform()->forward());
        if (!(facing < 0.0f)) return;
    }
    if (INavInput* navInput = INavInput::Current()) navInput->BroadcastNavigateToAllCharacters(face, true);
}
