#pragma once
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

// UTF-8 text in the design font, in the node's colour. Its content size is the measured text;
// with dimensions set, long lines wrap at the width and the lines sit centred in the height.
// Anchored at its centre, as a label usually is.
class Label : public Node {
public:
    enum class Align { Left, Center, Right };

    Label();
    static Ptr<Label> create(const std::string& text = "", double font_size = 24);

    void set_string(const std::string& text);
    const std::string& string() const { return text_; }
    void set_font_size(double size);
    double font_size() const { return font_size_; }
    void set_alignment(Align a) { align_ = a; }
    Align alignment() const { return align_; }
    // A side of 0 follows the text.
    void set_dimensions(const Size& d);
    const Size& dimensions() const { return dimensions_; }

    // The lines as drawn, after explicit breaks and wrapping.
    const std::vector<std::string>& lines() const { return lines_; }
    double line_height() const { return line_height_; }

    void draw(Renderer& r, const Affine& world, int opacity) override;
    bool draws_text() const override { return true; }

private:
    void layout();
    void wrap(const std::string& paragraph, double width);

    std::string text_;
    double font_size_ = 24;
    Align align_ = Align::Center;
    Size dimensions_;
    std::vector<std::string> lines_;
    double line_height_ = 0;
};

}  // namespace engine
