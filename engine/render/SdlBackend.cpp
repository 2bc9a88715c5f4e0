#include "engine/render/SdlBackend.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/base/Log.h"
#include "engine/events/EventRouter.h"
#include "engine/render/FontCache.h"
#include "engine/render/ImageFile.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/TextMeasure.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {
// The usable area excludes panels but not the window's own title bar.
constexpr int kTitleBarAllowance = 48;

// SDL falls back on drivers that show nothing when there is no display; a window on one of
// them is only wanted when asked for by name (tests ask for "dummy").
bool shows_nothing_unasked(const char* driver) {
    if (!driver) return true;
    const std::string name = driver;
    if (name != "offscreen" && name != "dummy" && name != "evdev") return false;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    return !asked || name != asked;
}

Size usable_area() {
    SDL_Rect r;
    if (SDL_GetDisplayUsableBounds(0, &r) != 0 && SDL_GetDisplayBounds(0, &r) != 0) return Size(1080, 1920);
    return Size(r.w, std::max(1, r.h - kTitleBarAllowance));
}
}  // namespace

SdlBackend::SdlBackend(const std::string& title) {
    // As for the sound: the program decides what SIGINT and SIGTERM do.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw std::runtime_error(std::string("cannot start the video system: ") + SDL_GetError());
    if (shows_nothing_unasked(SDL_GetCurrentVideoDriver())) {
        const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "none";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset; SDL's video driver would be \"" +
                                 driver + "\", which shows nothing)");
    }
    Director& d = Director::instance();
    previous_frame_ = d.frame_size();
    Opened opened = open_window(title, d.visible_size());
    if (!opened.window) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error(opened.error);
    }
    window_handle_ = opened.window;
    sdl_ = opened.renderer;
    d.set_frame_size(opened.size);
    renderer_ = std::make_unique<SdlRenderer>(sdl_, Viewport(d.visible_size(), opened.size));
    update_viewports();
    TextMeasure::set_measurer(
        [](const std::string& text, double size) { return FontCache::instance().line_size(text, size); });
}

SdlBackend::Opened SdlBackend::open_window(const std::string& title, Size visible) {
    Opened o;
    o.size = Viewport::fit_window(visible, usable_area());
    auto make = [&](Uint32 flags) {
        return SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, static_cast<int>(o.size.width),
                                static_cast<int>(o.size.height), SDL_WINDOW_ALLOW_HIGHDPI | flags);
    };
    // A plain window would be hidden, destroyed and made again by the GL renderer before the
    // first frame: made for GL at once, it is shown once and the start skips that round.
    o.window = make(SDL_WINDOW_OPENGL);
    o.renderer = o.window ? SDL_CreateRenderer(o.window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (o.renderer) return o;
    if (o.window) SDL_DestroyWindow(o.window);
    o.window = make(0);
    if (!o.window) {
        o.error = std::string("cannot open a window: ") + SDL_GetError();
        return o;
    }
    o.renderer = SDL_CreateRenderer(o.window, -1, SDL_RENDERER_SOFTWARE);
    if (!o.renderer) {
        o.error = std::string("cannot draw in the window: ") + SDL_GetError();
        SDL_DestroyWindow(o.window);
        o.window = nullptr;
    }
    return o;
}

SdlBackend::~SdlBackend() {
    TextMeasure::set_measurer(nullptr);
    renderer_.reset();  // its textures belong to the SDL renderer
    SDL_DestroyRenderer(sdl_);
    SDL_DestroyWindow(window_handle_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    Director::instance().set_frame_size(previous_frame_);
}

void SdlBackend::update_viewports() {
    Size visible = Director::instance().visible_size();
    int w = 0, h = 0;
    SDL_GetWindowSize(window_handle_, &w, &h);
    window_ = Viewport(visible, Size(w, h));
    int pw = 0, ph = 0;
    if (SDL_GetRendererOutputSize(sdl_, &pw, &ph) != 0) pw = w, ph = h;  // high-density screens have more pixels
    renderer_->set_viewport(Viewport(visible, Size(pw, ph)));
}

void SdlBackend::poll_events() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
}

void SdlBackend::handle(const SDL_Event& e) {
    EventRouter& events = Director::instance().event_dispatcher();
    switch (e.type) {
    case SDL_QUIT:
        quit_ = true;
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) update_viewports();
        // The release will never come: a window without the focus loses the pointer when it
        // is hidden, and the button goes up over another. The touch is cancelled, not ended
        // where it stood.
        if ((e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_HIDDEN ||
             e.window.event == SDL_WINDOWEVENT_MINIMIZED) &&
            pressed_) {
            pressed_ = false;
            events.touch_cancelled(0);
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.button != SDL_BUTTON_LEFT || pressed_) break;
        pressed_ = true;
        events.touch_began(0, window_to_design(e.button.x, e.button.y));
        break;
    case SDL_MOUSEMOTION:
        if (pressed_) events.touch_moved(0, window_to_design(e.motion.x, e.motion.y));
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.button != SDL_BUTTON_LEFT || !pressed_) break;
        pressed_ = false;
        events.touch_ended(0, window_to_design(e.button.x, e.button.y));
        break;
    case SDL_KEYDOWN:
        if (e.key.repeat) break;
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)
            events.back_key();
        else if (e.key.keysym.sym == SDLK_BACKSPACE)
            events.backspace_key();
        else if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER)
            events.return_key();
        break;
    case SDL_TEXTINPUT:
        events.text_input(e.text.text);
        break;
    default:
        break;
    }
}

bool SdlBackend::save_frame(Scene* scene, Node* notification, const std::string& path) {
    renderer_->begin_frame();
    renderer_->draw_tree(scene);
    renderer_->draw_tree(notification);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl_, &w, &h);
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    bool saved = false;
    if (!pixels || SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels->pixels, pixels->pitch) != 0)
        log(std::string("cannot read the window's frame back: ") + SDL_GetError());
    else
        saved = ImageFile::save(pixels, path);
    SDL_FreeSurface(pixels);
    SDL_RenderPresent(sdl_);
    renderer_->end_frame();
    return saved;
}

void SdlBackend::render(Scene* scene, Node* notification) {
    renderer_->begin_frame();
    renderer_->draw_tree(scene);
    renderer_->draw_tree(notification);
    SDL_RenderPresent(sdl_);
    renderer_->end_frame();
}

}  // namespace engine
