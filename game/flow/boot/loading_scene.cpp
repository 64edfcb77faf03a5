#include "game/flow/boot/loading_scene.h"

void LoadingScene::ResetState() {
    cameraColor = engine::Color(0.0f, 0.0f, 0.0f, 1.0f);
    textEnabled = true;
    attemptSignIn = false;
}
