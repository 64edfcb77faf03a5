/*
 * Opens an SDL window and stands between it and the engine: finished frames go out to it, and its
 * events come back as touches, pointer moves, keys and scroll. Open does all the set-up and hands
 * over either a complete window or null. After that the caller runs PumpEvents and Present each
 * frame. Handle sorts events into a touch queue, a scroll sum and a quit flag, which PumpEvents
 * then passes on. Input is mapped through _inputBox in window coordinates, while Present fits its
 * own box in output pixels.
 */
#include "app/window/sdl_window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/input/key_code.h"
#include "engine/render/frame_buffer.h"

namespace app {
namespace {

using engine::KeyCode;

// Of the desktop's usable height, so the window's frame and the panels stay in view.
constexpr float kDesktopShare = 0.9f;

// A variable that is exported but empty counts as unset.
bool Set(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

// Compares the whole value, ignoring case, so a comma-separated list that merely contains the
// driver's name does not match.
bool AskedFor(const char* driver) {
    const char* wanted = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (wanted == nullptr) wanted = std::getenv("SDL_VIDEODRIVER");
    return wanted != nullptr && SDL_strcasecmp(wanted, driver) == 0;
}

// The engine's key for an SDL key, or None for keys the engine does not report.
KeyCode KeyOf(SDL_Keycode key) {
    // These keys have SDL codes far above the ASCII range, so they are paired by name; the casts
    // further down would not reach them.
    switch (key) {
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        default:
            break;
    }
    // Relies on F1 to F12 being consecutive in both enumerations: F5 is 4 past SDLK_F1 and becomes
    // KeyCode::F1 + 4.
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + static_cast<int>(key - SDLK_F1));
    // Below 128 SDL's keys are ASCII, as the engine's are (letters lower case in both).
    if (key > 0 && key < 128 && engine::IsKnownKey(static_cast<KeyCode>(key)))
        return static_cast<KeyCode>(key);
    return KeyCode::None;
}

}  // namespace

// Each failure fills error and returns null. The steps depend on their order: the driver is known
// only after SDL_Init, and the hints must be in place before the window, renderer or texture they
// affect is created.
std::unique_ptr<SdlWindow> SdlWindow::Open(int screenWidth, int screenHeight, std::string& error,
                                           int windowWidth, int windowHeight) {
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if ((asked == nullptr || *asked == '\0') && !Set("DISPLAY") && !Set("WAYLAND_DISPLAY")) {
        // Checked before SDL starts, whose probing of the desktop drivers would print lines of its own.
        error = "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return nullptr;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        error = std::string("SDL cannot start its video: ") + SDL_GetError();
        return nullptr;
    }
    // Without a display SDL falls back on drivers that show nothing; a player would see no window.
    const char* driver = SDL_GetCurrentVideoDriver();
    for (const char* headless : {"offscreen", "dummy"}) {
        if (driver == nullptr || SDL_strcasecmp(driver, headless) != 0) continue;
        if (!AskedFor(headless)) {
            error =
                "no display to open a window on (SDL found only its '" + std::string(headless) + "' driver)";
            // No SdlWindow exists yet whose destructor would shut SDL down, so it is done by hand
            // here.
            SDL_Quit();
            return nullptr;
        }
        // Asked for (tests, CI): draw in software, with no graphics stack behind the window.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    // One missing side is enough to have both worked out; a single given side is not kept.
    if (windowWidth <= 0 || windowHeight <= 0) {
        SDL_Rect usable{0, 0, screenWidth, screenHeight};
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, screenWidth, screenHeight};
        // With a usable area of 2000 x 1000 and a 1080 x 1920 screen, Fit gets 1800 x 900 and
        // returns 506 x 900 (506.25 cut down).
        const Letterbox fit = Letterbox::Fit(static_cast<int>(static_cast<float>(usable.w) * kDesktopShare),
                                             static_cast<int>(static_cast<float>(usable.h) * kDesktopShare),
                                             screenWidth, screenHeight);
        // The window never starts larger than the screen itself: a 300 x 500 screen on that
        // desktop would fit at 540 x 900 but opens at 300 x 500. The lower bound of 1 covers an
        // empty fit.
        windowWidth = std::max(1, std::min(fit.width, screenWidth));
        windowHeight = std::max(1, std::min(fit.height, screenHeight));
    }
    // The constructor is private, so std::make_unique cannot be used. From here on the destructor
    // cleans up on every early return, after the error text has been copied.
    std::unique_ptr<SdlWindow> window(new SdlWindow());
    window->_screenWidth = screenWidth;
    window->_screenHeight = screenHeight;
    window->_window = SDL_CreateWindow("Varrow", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowWidth,
                                       windowHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window->_window == nullptr) {
        error = std::string("SDL cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    // SDL reads this hint when a texture is created, so it has to be set before the first Present.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    window->_renderer = SDL_CreateRenderer(window->_window, -1, SDL_RENDERER_PRESENTVSYNC);
    // A renderer that cannot sync to the display is still accepted; presenting then does not wait
    // for the refresh.
    if (window->_renderer == nullptr) window->_renderer = SDL_CreateRenderer(window->_window, -1, 0);
    if (window->_renderer == nullptr) {
        error = std::string("SDL cannot draw into its window: ") + SDL_GetError();
        return nullptr;
    }
    // Mouse events may arrive before any resize; with the default empty box every press would
    // count as outside the image.
    window->UpdateLetterbox();
    return window;
}

// Texture, renderer and window go in reverse order of creation, each only if Open got that far.
// SDL_Quit ends SDL for the whole process.
SdlWindow::~SdlWindow() {
    if (_texture != nullptr) SDL_DestroyTexture(_texture);
    if (_renderer != nullptr) SDL_DestroyRenderer(_renderer);
    if (_window != nullptr) SDL_DestroyWindow(_window);
    SDL_Quit();
}

int SdlWindow::windowWidth() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(_window, &w, &h);
    return w;
}

int SdlWindow::windowHeight() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(_window, &w, &h);
    return h;
}

void SdlWindow::UpdateLetterbox() {
    _inputBox = Letterbox::Fit(windowWidth(), windowHeight(), _screenWidth, _screenHeight);
}

// Meant to run once per frame, since each call releases at most one queued touch phase. A press,
// three moves and a release in one batch queue Began, Moved and Ended, which reach the device over
// three calls.
bool SdlWindow::PumpEvents(engine::InputDevice& device) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) Handle(event, device);
    // One phase of the touch per frame: the device keeps one record per finger and frame.
    if (!_pending.empty()) {
        const PendingTouch next = _pending.front();
        _pending.pop_front();
        device.Touch(0, next.position, next.phase);
    }
    // Wheel steps of one batch are summed and sent together, then cleared so that they are not
    // counted again next frame.
    if (_scroll.x != 0.0f || _scroll.y != 0.0f) device.SetScroll(_scroll);
    _scroll = {0.0f, 0.0f};
    return !_quit;
}

void SdlWindow::Handle(const SDL_Event& event, engine::InputDevice& device) {
    switch (event.type) {
        case SDL_QUIT:
            _quit = true;
            break;
        case SDL_WINDOWEVENT:
            // Events later in the same batch are already mapped with the new size.
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateLetterbox();
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) _quit = true;
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // The system's auto-repeat is dropped, so a held key is pressed once.
            if (event.key.repeat != 0) break;
            if (event.key.keysym.sym == SDLK_ESCAPE) {
                if (event.type == SDL_KEYDOWN) _quit = true;
                break;
            }
            const KeyCode key = KeyOf(event.key.keysym.sym);
            if (key == KeyCode::None) break;
            if (event.type == SDL_KEYDOWN)
                device.PressKey(key);
            else
                device.ReleaseKey(key);
            break;
        }
        case SDL_MOUSEMOTION: {
            const engine::Vector2 at = _inputBox.WindowToScreen(static_cast<float>(event.motion.x),
                                                                static_cast<float>(event.motion.y));
            device.MovePointer(at);
            // Without a touch, motion only moves the pointer. Only a Moved at the back of the
            // queue is overwritten, so a waiting Began keeps the position where the press
            // happened.
            if (!_touchDown) break;
            // Movements within one frame come to one: the last position.
            if (!_pending.empty() && _pending.back().phase == engine::TouchPhase::Moved)
                _pending.back().position = at;
            else
                _pending.push_back({engine::TouchPhase::Moved, at});
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            const float wx = static_cast<float>(event.button.x), wy = static_cast<float>(event.button.y);
            const engine::Vector2 at = _inputBox.WindowToScreen(wx, wy);
            device.MovePointer(at);
            if (event.button.button == SDL_BUTTON_LEFT) {
                // _touchDown pairs the phases: a press on the bars leaves it false, so its release
                // queues nothing, while a touch begun on the image ends even if released on the
                // bars, at the nearest screen edge.
                if (down && !_touchDown && _inputBox.Contains(wx, wy)) {
                    _touchDown = true;
                    _pending.push_back({engine::TouchPhase::Began, at});
                } else if (!down && _touchDown) {
                    _touchDown = false;
                    _pending.push_back({engine::TouchPhase::Ended, at});
                }
            } else if (event.button.button == SDL_BUTTON_RIGHT || event.button.button == SDL_BUTTON_MIDDLE) {
                const int button = event.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
                if (down)
                    device.PressPointer(button);
                else
                    device.ReleasePointer(button);
            }
            break;
        }
        case SDL_MOUSEWHEEL: {
            // SDL reports a flipped wheel with its values reversed; the sign turns them back, so
            // both settings scroll the same way.
            const float sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            _scroll.x += sign * event.wheel.preciseX;
            _scroll.y += sign * event.wheel.preciseY;
            break;
        }
        default:
            break;
    }
}

// Uploads the frame to a texture, clears the window to black, draws the texture into the fitted
// box and presents. An empty frame leaves both the window and readBack untouched.
void SdlWindow::Present(const engine::FrameBuffer& frame, std::vector<engine::Color32>* readBack) {
    if (frame.empty()) return;
    // The texture is kept until the frame's size changes. If creating it fails, _texture stays
    // null and the next call tries again.
    if (_texture == nullptr || _textureWidth != frame.width() || _textureHeight != frame.height()) {
        if (_texture != nullptr) SDL_DestroyTexture(_texture);
        // RGBA32 is the byte order R, G, B, A: the frame buffer's own.
        _texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                     frame.width(), frame.height());
        _textureWidth = frame.width();
        _textureHeight = frame.height();
        if (_texture == nullptr) return;
    }
    // The last argument is the bytes per row, 4 per pixel, so rows must be packed without padding.
    SDL_UpdateTexture(_texture, nullptr, frame.color().data(), frame.width() * 4);
    int outputWidth = 0, outputHeight = 0;
    SDL_GetRendererOutputSize(_renderer, &outputWidth, &outputHeight);
    // Drawn in output pixels, which differ from window coordinates on high-density displays.
    const Letterbox box = Letterbox::Fit(outputWidth, outputHeight, frame.width(), frame.height());
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
    SDL_RenderClear(_renderer);
    const SDL_Rect target{box.x, box.y, box.width, box.height};
    // The frame's rows run from the bottom up, the window's from the top down.
    SDL_RenderCopyEx(_renderer, _texture, nullptr, &target, 0.0, nullptr, SDL_FLIP_VERTICAL);
    // Read before presenting, because the back buffer's content is not defined afterwards. The
    // copy has the output's size, bars included, not the frame's.
    if (readBack != nullptr) {
        readBack->resize(static_cast<std::size_t>(outputWidth) * static_cast<std::size_t>(outputHeight));
        SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, readBack->data(), outputWidth * 4);
    }
    SDL_RenderPresent(_renderer);
}

}  // namespace app
