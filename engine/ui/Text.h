#pragma once
#include <string>

#include "engine/scene/Label.h"
#include "engine/ui/Widget.h"

namespace engine {

// A text widget in the design font (the CJK font), in the widget's colour. Without a text area
// its size follows the text; with one, lines wrap at its width.
class Text : public Widget {
public:
    Text();
    static Ptr<Text> create(const std::string& text = "", double font_size = 36);

    void set_string(const std::string& text);
    const std::string& string() const { return label_->string(); }
    void set_font_size(double size);
    double font_size() const { return label_->font_size(); }
    void set_alignment(Label::Align a) { label_->set_alignment(a); }
    Label::Align alignment() const { return label_->alignment(); }
    // Fixed text area; an empty size follows the text again.
    void set_text_area(const Size& area);
    // A text wider than this is drawn smaller to fit it (0: any width). A fixed area wraps instead.
    void set_max_width(double width);
    const Label* label() const { return label_.get(); }

    void draw(Renderer& r, const Affine& world, int opacity) override;
    bool draws_text() const override { return true; }

protected:
    void on_size_changed() override;
    void refit();
    Ptr<Label> label_;

private:
    bool fixed_area_ = false;
    double max_width_ = 0;
};

}  // namespace engine
