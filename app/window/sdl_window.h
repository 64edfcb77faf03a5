#pragma once
// SdlWindow: the host's desktop window (SDL2). It shows the engine's finished frames scaled to fit
// with the portrait aspect kept (letterboxed), and turns the desktop's events into the engine's input
// device, as a phone would feed it:
// - the left mouse button is one touch (finger 0): Began where it went down, Moved while it moves,
//   Stationary while it rests (the device reports that by itself), Ended where it comes up. A press
//   and release between two frames become Began in one frame and Ended in the next, so a quick click
//   is a tap; a press on the bars outside the image starts no touch;
// - the pointer follows the mouse, the right and middle buttons are pointer buttons 1 and 2, the wheel
//   is the scroll delta, and keys the engine knows are pressed and released;
// - Escape and closing the window ask to quit (Escape is not passed on).
// Window pixels are mapped to screen pixels through the letterbox. SDL stays inside this file pair:
// nothing else in the host or the engine includes it.

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "app/window/letterbox.h"
#include "engine/input/input_device.h"
#include "engine/math/color.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace engine {
class FrameBuffer;
}  // namespace engine

namespace app {

class SdlWindow {
  public:
    /// Opens a window for a screen of that size, sized to fit the desktop unless a size is given. Null,
    /// with the reason in error, when SDL cannot start or there is no display: SDL's offscreen and dummy
    /// drivers count as a display only when SDL_VIDEODRIVER asks for them (as tests do).
    static std::unique_ptr<SdlWindow> Open(int screenWidth, int screenHeight, std::string& error,
                                           int windowWidth = 0, int windowHeight = 0);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    /// Feeds the events that arrived since the last call into the device. False once the player asked
    /// to quit.
    bool PumpEvents(engine::InputDevice& device);
    /// Shows the frame. With readBack, also copies what the window shows (window pixels, top row first)
    /// there before presenting.
    void Present(const engine::FrameBuffer& frame, std::vector<engine::Color32>* readBack = nullptr);

    int windowWidth() const;
    int windowHeight() const;
    const Letterbox& letterbox() const { return _inputBox; }

  private:
    SdlWindow() = default;
    void Handle(const SDL_Event& event, engine::InputDevice& device);
    void UpdateLetterbox();

    struct PendingTouch {
        engine::TouchPhase phase;
        engine::Vector2 position;
    };

    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    SDL_Texture* _texture = nullptr;
    int _textureWidth = 0;
    int _textureHeight = 0;
    int _screenWidth = 0;
    int _screenHeight = 0;
    Letterbox _inputBox;  // in window coordinates, as mouse events give them
    bool _touchDown = false;
    std::deque<PendingTouch> _pending;  // one phase goes to the device per frame
    engine::Vector2 _scroll;
    bool _quit = false;
};

}  // namespace app
