#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/render/SdlRenderer.h"

struct SDL_Surface;

namespace engine {

class DrawList;
class Node;

// Renders frames into a memory surface with SDL's software renderer: no display needed, so any
// frame can be checked pixel by pixel or saved as a picture.
class SoftwareTarget {
public:
    // design: the design area the surface shows; scale: pixels per design unit. A side of no
    // pixels gets one; throws std::runtime_error for a side past 16384 pixels or not a number.
    explicit SoftwareTarget(Size design, double scale = 1);
    ~SoftwareTarget();
    SoftwareTarget(const SoftwareTarget&) = delete;
    SoftwareTarget& operator=(const SoftwareTarget&) = delete;

    // Clears and draws the tree (the overlay after it, as the notification node).
    void render(Node* root, Node* overlay = nullptr);
    void render(const DrawList& list);
    // PNG or JPEG by the extension, written atomically.
    bool save(const std::string& path) const;
    // Hands the drawn pixels to the worker, which encodes them and writes the file atomically;
    // done (may be empty) runs on the main thread with whether the file was written. The target
    // is spent: it draws and answers nothing after this.
    void save_async(const std::string& path, std::function<void(bool)> done = {});
    // Draws the list into a new target of that design size on the worker, then saves it there as
    // save_async does: the frame pays for the list alone. done as for save_async.
    static void draw_async(std::shared_ptr<const DrawList> list, Size design, const std::string& path,
                           std::function<void(bool)> done = {});

    int width() const;
    int height() const;
    // Pixel at (x, y) from the top-left corner.
    Rgba pixel(int x, int y) const;
    const Viewport& viewport() const { return renderer_->viewport(); }
    SdlRenderer& renderer() { return *renderer_; }

private:
    // The drawn pixels, the renderer that drew them gone: the target is spent.
    SDL_Surface* take_pixels();
    // Clears, lets draw draw, and ends the frame.
    void frame(const std::function<void()>& draw);

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
};

// Renders a node tree off screen and saves it as PNG or JPEG by the file's extension, written
// atomically. size: the design area to capture; empty means the director's visible size.
bool save_frame(Node* root, const std::string& path, Size size = Size());

}  // namespace engine
