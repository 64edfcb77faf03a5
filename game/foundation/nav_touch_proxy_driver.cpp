/*
 * Turns a tap on this object into a navigation broadcast towards one nav face. Start picks the
 * nearest face when none is set yet, and each tap checks through LiveNavFace that the service
 * still lists it before anything is sent.
 */
#include "game/foundation/nav_touch_proxy_driver.h"

#include <algorithm>

#include "engine/camera/camera.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "game/foundation/camera_util.h"
#include "game/foundation/i_nav_input.h"
#include "game/world/nav_face.h"
#include "game/world/nav_service.h"
#include "tavik-common/core/Console/d.h"

namespace {

/// The registered face nearest the point, disabled ones included; the earlier face wins a tie.
NavFace* ClosestFace(const NavService& service, engine::Vector3 point) {
    // Stays null when the service has no faces, which leaves the proxy without a target.
    NavFace* best = nullptr;
    float bestDistance = engine::Mathf::Infinity;
    for (NavFace* face : service.navFaces()) {
        const float distance = (face->worldPosition - point).magnitude();
        if (distance < bestDistance) {
            bestDistance = distance;
            best = face;
        }
    }
    return best;
}

}  // namespace

void NavTouchProxyDriver::Start() {
    if (_navFace != nullptr) return;
    engine::Ref<NavService> service = NavService::Instance();
    if (service) _navFace = ClosestFace(*service, transform()->position());
}

// Compares addresses and never reads through the stored pointer, so a face that has left the
// service's list is caught without being touched.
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
        // Later taps then stop at LiveNavFace's first test, as the search in Start is not repeated
        // here.
        _navFace = nullptr;
        return;
    }
    if (directional) {
        engine::Camera* camera = CameraUtil::GetCamera();
        if (camera == nullptr) {
            D::Error("Input", "NavTouchProxyDriver: no game camera to face; the tap is ignored", gameObject());
            return;
        }
        // Negative when the two forwards oppose each other: head-on gives -1 and passes, side-on
        // gives 0 and is ignored.
        const float facing = engine::Vector3::Dot(transform()->forward(), camera->transform()->forward());
        if (!(facing < 0.0f)) return;
    }
    if (INavInput* navInput = INavInput::Current()) navInput->BroadcastNavigateToAllCharacters(face, true);
}
