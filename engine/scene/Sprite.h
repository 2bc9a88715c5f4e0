#pragma once
#include <string>

#include "engine/scene/Node.h"

namespace engine {

// A picture file, found along the asset lookup order, tinted by the node's colour. When the
// file is missing it draws a stand-in: a rounded panel in the node's colour, and for pictures
// named like buttons or panels, their name on it, so the screen still reads. Anchored at its
// centre.
class Sprite : public Node {
public:
    static constexpr double kStandInSize = 100;

    Sprite();
    static Ptr<Sprite> create(const std::string& file = "");

    // Takes the picture's size as the content size; a missing picture keeps the size given
    // (kStandInSize square when none was).
    void set_file(const std::string& file);
    const std::string& file() const { return file_; }
    // The file found; empty when the stand-in is drawn.
    const std::string& path() const { return path_; }
    // What the stand-in writes on itself: "btn_confirm.png" shows "confirm"; empty for other
    // pictures.
    std::string stand_in_text() const;
    // The node whose texts stand for the stand-in's name (a widget drawing through this sprite);
    // null: the sprite's own children. It must outlive the call that draws.
    void set_text_owner(const Node* owner) { text_owner_ = owner; }

    void draw(Renderer& r, const Affine& world, int opacity) override;

private:
    void draw_stand_in(Renderer& r, const Affine& world, int opacity);
    bool has_text_child() const;

    std::string file_;
    std::string path_;
    const Node* text_owner_ = nullptr;
};

}  // namespace engine
