#pragma once
#include <string>

#include "engine/scene/Sprite.h"
#include "engine/ui/Widget.h"

namespace engine {

// A picture widget (also the layouts' image buttons: an image view with its touch on). The
// picture is stretched over the widget's size; a missing file draws the sprite's stand-in panel
// in the widget's colour.
class ImageView : public Widget {
public:
    ImageView();
    static Ptr<ImageView> create(const std::string& file = "");

    // With keep_size false the widget takes the picture's size.
    void load_texture(const std::string& file, bool keep_size = true);
    const std::string& file() const { return renderer_->file(); }
    // The sprite that draws the picture (not a child: it is drawn as the widget's own content).
    Sprite* renderer() const { return renderer_.get(); }
    // The node whose texts name the picture, so that its stand-in leaves its own name out (an
    // icon under its caption); null: the widget's own children. It must outlive the widget's draws.
    void set_text_owner(const Node* owner) { text_owner_ = owner; }

    void draw(Renderer& r, const Affine& world, int opacity) override;

private:
    Ptr<Sprite> renderer_;
    const Node* text_owner_ = nullptr;
};

}  // namespace engine
