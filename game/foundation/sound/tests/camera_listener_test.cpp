/*
 * Checks that the audio listener copies the pose of the current scene's camera and holds its last
 * pose when there is none. Listening supplies two scenes in code, and Load switches scene and
 * steps once, so the listener has picked its camera before a test looks.
 */
#include "game/foundation/sound/camera_listener.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "game/world/camera/camera_service.h"
#include "testkit/game/text_and_sound_fixture.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

const Vector3 kCameraPosition{1.0f, 2.0f, -10.0f};

/// "Level" holds a camera named by its camera service; "Menu" holds neither. The listener lives on
/// the persistent "AudioListener" object, as boot makes it.
struct Listening {
    textsound::World w;
    CameraListener* listener = nullptr;
    engine::Ref<engine::Camera> camera;

    Listening() {
        // The first function accepts any path; the second fills Level and leaves other scenes
        // empty while still reporting success.
        engine::SceneManager::SetSceneSource(
            {[](const std::string&) { return true; },
             [this](engine::Scene& scene, const std::string& path) {
                 if (path != "Level") return true;
                 engine::GameObject* cameraObject = engine::GameObject::CreateInScene("GameCamera", &scene);
                 cameraObject->transform()->SetPositionAndRotation(kCameraPosition,
                                                                   Quaternion::Euler({10.0f, 20.0f, 0.0f}));
                 camera = cameraObject->AddComponent<engine::Camera>();
                 auto* service = engine::GameObject::CreateInScene("CameraService", &scene)
                                     ->AddComponent<CameraService>();
                 service->usingCustomCameraSize = true;
                 service->SetCurrentCamera(camera.Get());
                 return true;
             }});
        engine::GameObject* object = w.world.Create("AudioListener");
        // Keeps the listener through scene loads; the camera it follows belongs to Level and goes
        // with it.
        engine::GameObject::DontDestroyOnLoad(object);
        listener = object->AddComponent<CameraListener>();
    }
    // The scene source captured this fixture's address, so it is cleared before the fixture goes
    // away.
    ~Listening() { engine::SceneManager::SetSceneSource({}); }

    void Load(const char* scene) {
        engine::SceneManager::LoadScene(scene);
        w.world.Step();
    }
    Vector3 position() const { return listener->transform()->position(); }
};

TEST(CameraListener, FollowsTheSceneCameraAfterEachLoadAndKeepsItsLastPoseWithoutOne) {
    Listening l;
    l.w.world.Step();
    EXPECT_EQ(l.listener->followedCamera(), nullptr) << "nothing is followed before the first scene load";

    l.Load("Level");
    EXPECT_EQ(l.position(), kCameraPosition);
    // Compared by angle with a tolerance of 0.01, since rotation arithmetic need not return
    // exactly equal components.
    EXPECT_LT(Quaternion::Angle(l.listener->transform()->rotation(), Quaternion::Euler({10.0f, 20.0f, 0.0f})),
              0.01f);

    const Vector3 moved{3.0f, 2.0f, -10.0f};
    l.camera->transform()->SetPosition(moved);
    l.w.world.Step();
    EXPECT_EQ(l.position(), moved);

    l.Load("Menu");
    EXPECT_EQ(l.listener->followedCamera(), nullptr);
    // Several steps without a camera: the pose stays at the moved position, not at the one first
    // copied from Level.
    l.w.world.Step(3);
    EXPECT_EQ(l.position(), moved);
}

TEST(CameraListener, CameraDestroyedMidSceneCountsAsNone) {
    Listening l;
    l.Load("Level");
    engine::Object::Destroy(l.camera->gameObject());
    // The scene stays loaded here, so no load tells the listener that its camera is gone; it has
    // to notice by itself.
    l.w.world.Step(2);
    EXPECT_EQ(l.listener->followedCamera(), nullptr);
    EXPECT_EQ(l.position(), kCameraPosition);
}

}  // namespace
