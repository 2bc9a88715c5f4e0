#pragma once
#include <memory>
#include <string>

#include "engine/platform/Backend.h"
#include "engine/render/Viewport.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace engine {

class SdlRenderer;

// A window showing the visible design size scaled to fit the desktop. The left mouse button is
// touch 0, Escape and Backspace are the back key, closing the window quits. Text is sized by
// the font while it exists.
class SdlBackend : public Backend {
public:
    // Throws std::runtime_error when no window can be opened, or when the only video driver
    // there is shows nothing (no display) and was not asked for by SDL_VIDEODRIVER.
    explicit SdlBackend(const std::string& title);

    // A window fitted to the desktop for the visible design size, and its renderer: made for GL
    // from the start where there is GL, else a plain window with SDL's software renderer. The
    // video system must be started.
    struct Opened {
        SDL_Window* window = nullptr;
        SDL_Renderer* renderer = nullptr;
        Size size;          // the window's, in screen units
        std::string error;  // why nothing opened (window and renderer are null then)
    };
    static Opened open_window(const std::string& title, Size visible);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    bool real_time() const override { return true; }
    void poll_events() override;
    void render(Scene* scene, Node* notification) override;
    bool quit_requested() const override { return quit_; }
    // Draws a frame as render() does and saves what the window shows as a picture (.png or
    // .jpg); false (and logged) when it cannot be read back or written.
    bool save_frame(Scene* scene, Node* notification, const std::string& path);

    // Window coordinates to design coordinates (what a touch listener receives).
    Vec2 window_to_design(int x, int y) const { return window_.to_design(Vec2(x, y)); }
    // Handles one event as poll_events does.
    void handle(const SDL_Event& e);

private:
    void update_viewports();

    SDL_Window* window_handle_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    Viewport window_;  // design to window coordinates, for the mouse
    Size previous_frame_;
    bool pressed_ = false;
    bool quit_ = false;
};

}  // namespace engine
