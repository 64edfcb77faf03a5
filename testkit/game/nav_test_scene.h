#pragma once
// A small navigation scene for tests: a camera rig looking along a chosen direction, the navigation
// service (and, when asked, the final pass), and faces the test lays out by hand.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "game/foundation/services/final_update_service.h"
#include "game/foundation/services/game_execution_order.h"
#include "game/mechanisms/objects/register_objects_types.h"
#include "game/world/camera/camera_controller.h"
#include "game/world/nav/nav_edge.h"
#include "game/world/nav/nav_edge_link.h"
#include "game/world/nav/nav_face.h"
#include "game/world/nav/nav_service.h"
#include "game/world/nav/register_nav_types.h"
#include "testkit/game/camera_rig.h"
#include "testkit/test_world.h"

namespace navtest {

using engine::Quaternion;
using engine::Vector3;
using FaceType = NavFace::NavFaceType;
using LinkType = NavEdgeLink::NavLinkType;

using testkit::IsoForward;
using testkit::IsoView;
/// Straight down: the screen shows world x and z, and every face on one floor lies at one depth.
inline Quaternion TopView() {
    return Quaternion::Euler(90.0f, 0.0f, 0.0f);
}

// Face orientations: what each turns the face's up (its walking surface) onto.
inline Quaternion UpToLeft() {
    return Quaternion::AngleAxis(90.0f, Vector3::forward);
}  // up -> -x
inline Quaternion UpToRight() {
    return Quaternion::AngleAxis(-90.0f, Vector3::forward);
}  // up -> +x
inline Quaternion UpToBack() {
    return Quaternion::AngleAxis(90.0f, Vector3::right);
}  // up -> +z
inline Quaternion UpsideDown() {
    return Quaternion::AngleAxis(180.0f, Vector3::right);
}  // up -> -y
/// Forward onto -x: stairs whose lower edge faces -x (climbing +x); a ladder facing -x.
inline Quaternion FacingLeft() {
    return Quaternion::AngleAxis(-90.0f, Vector3::up);
}
inline Quaternion FacingBack() {
    return Quaternion::AngleAxis(180.0f, Vector3::up);
}

enum class Rig { Present, Absent };

struct NavScene {
    testkit::TestWorld world;
    CameraController* rig = nullptr;
    engine::Transform* movementTarget = nullptr;
    engine::Camera* camera = nullptr;
    FinalUpdateService* finalPass = nullptr;
    NavService* service = nullptr;
    std::vector<std::unique_ptr<NavFace>> faces;

    explicit NavScene(Quaternion view = IsoView(), Vector3 cameraSpaceOrigin = {}, Rig withRig = Rig::Present,
                      bool withFinalPass = false) {
        ApplyGameExecutionOrder();
        RegisterNavTypes();
        RegisterObjectsTypes();
        if (withRig == Rig::Present) {
            const testkit::CameraRig made =
                testkit::BuildCameraRig(world, {.view = view, .position = cameraSpaceOrigin});
            rig = made.controller;
            movementTarget = made.movementTarget;
            camera = made.camera;
        }
        if (withFinalPass) finalPass = world.Spawn<FinalUpdateService>("Final Pass");
        service = world.Spawn<NavService>("Navigation");
    }

    ~NavScene() { faces.clear(); }

    /// A face of the type at the pose, set up and registered.
    NavFace* Add(FaceType type, Vector3 position, Quaternion rotation = Quaternion::identity,
                 bool offScreen = false, bool registerIt = true) {
        auto face = std::make_unique<NavFace>(position, rotation, false, offScreen);
        switch (type) {
            case FaceType::Flat:
                face->SetupAsFlat();
                break;
            case FaceType::Stairs:
                face->SetupAsStairs();
                break;
            case FaceType::Ladder:
                face->SetupAsLadder();
                break;
        }
        NavFace* raw = face.get();
        faces.push_back(std::move(face));
        if (registerIt) service->RegisterNavFace(raw);
        return raw;
    }
    NavFace* Flat(Vector3 position, Quaternion rotation = Quaternion::identity) {
        return Add(FaceType::Flat, position, rotation);
    }

    /// Moves a face as a host does: new pose, marked dirty.
    static void Move(NavFace* face, Vector3 position, Quaternion rotation = Quaternion::identity) {
        face->UpdatePositionAndRotation(position, rotation);
        face->dirty = true;
    }

    /// A full relinking from fresh camera-space positions, as the start step does.
    void Relink() {
        service->DirtyAllNavFaces();
        service->UpdateFaceCameraPositionAndEdgeVectors();
        service->Reconfigure();
    }

    int LinkCount() const { return static_cast<int>(service->navLinks().size()); }
};

/// The link between two edges as a number (0: none).
inline int LinkTypeOf(const NavService& service, const NavEdge* a, const NavEdge* b) {
    const NavEdgeLink* link = service.GetLink(a, b);
    return link != nullptr ? static_cast<int>(link->navLinkType) : 0;
}

/// Every live link is in both edges' lists, in the lookup, and in navLinks once.
inline void ExpectConsistentLinks(const NavService& service) {
    for (const NavEdgeLink* link : service.navLinks()) {
        ASSERT_NE(link->a, nullptr);
        ASSERT_NE(link->b, nullptr);
        EXPECT_EQ(service.GetLink(link->a, link->b), link);
        EXPECT_NE(std::find(link->a->connectedEdges.begin(), link->a->connectedEdges.end(), link->b),
                  link->a->connectedEdges.end());
        EXPECT_NE(std::find(link->b->connectedEdges.begin(), link->b->connectedEdges.end(), link->a),
                  link->b->connectedEdges.end());
    }
    std::size_t listed = 0;
    for (const NavEdge* edge : service.navEdges()) listed += edge->connectedEdges.size();
    EXPECT_EQ(listed, 2 * service.navLinks().size());
}

inline void ExpectNear(const Vector3& expected, const Vector3& actual, float tolerance = 1e-5f) {
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}

}  // namespace navtest
