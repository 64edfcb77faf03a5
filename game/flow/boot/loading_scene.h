#pragma once
// LoadingScene: the component of the scene "Loading", shown between two scenes. Its statics survive
// scene loads: game flow sets them before it changes scene, and every scene that carries a game flow
// service resets them on its first frame.

#include <string>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/math/color.h"

class LoadingScene : public engine::Behaviour {
  public:
    /// The loading scene's name, as the build list holds it.
    static constexpr std::string_view SceneName = "Loading";
    /// The scene (name or path) the loading scene loads next; set by SceneLoader::LoadSingleScene.
    static inline std::string nextSceneToLoad;
    /// The loading camera's background; a scene that ends into the level's next one sets its fade colour.
    static inline engine::Color cameraColor = engine::Color(0.0f, 0.0f, 0.0f, 1.0f);
    /// Whether the loading scene shows its text; a scene that ends into the level's next one clears it.
    static inline bool textEnabled = true;
    /// Set by the level graphs' social sign-in node; nothing in loading reads it.
    static inline bool attemptSignIn = false;
    /// Set by the progress reset so that the next loading scene leaves the cloud copy alone.
    static inline bool ignoreCloudSaving = false;

    /// Opaque black, text on, no sign-in; ignoreCloudSaving is left as it is.
    static void ResetState();
};
