/*
 * Passes the frame rate straight to the engine, without checking its range.
 */
#include "game/devtools/timing/set_fps.h"

#include "engine/io/application.h"

void SetFps::SetFpsTo(int fps) {
    engine::Application::SetTargetFrameRate(fps);
}
