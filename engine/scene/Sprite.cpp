#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/render/ImageFile.h"
#include "engine/scene/Renderer.h"

namespace engine {

namespace {
// Name parts that mark a picture as a button or a panel.
const char* const kControlWords[] = {"btn", "button", "panel", "dialog", "popup", "tab"};
constexpr int kCornerSegments = 6;

bool is_control_word(const std::string& w) {
    return std::any_of(std::begin(kControlWords), std::end(kControlWords), [&](const char* c) { return w == c; });
}

unsigned char shade(unsigned char c, double k) { return static_cast<unsigned char>(std::lround(c * k)); }
}  // namespace

Sprite::Sprite() { set_anchor_point(Vec2(0.5, 0.5)); }

Ptr<Sprite> Sprite::create(const std::string& file) {
    auto s = make<Sprite>();
    s->set_file(file);
    return s;
}

void Sprite::set_file(const std::string& file) {
    file_ = file;
    path_ = file.empty() ? "" : FileUtils::instance().full_path_for_asset(file);
    if (!path_.empty()) {
        if (auto size = ImageFile::size_of(path_)) {
            set_content_size(*size);
            return;
        }
        path_.clear();
    }
    if (content_size().width <= 0 && content_size().height <= 0) set_content_size(Size(kStandInSize, kStandInSize));
}

// Returns a caption only if some word of the file name is a control word, matched
// case-sensitively: "ui/btn_play.png" gives "play", "btn.png" gives "btn" as no other word is
// left, and "hero.png" gives nothing.
std::string Sprite::stand_in_text() const {
    std::string stem = file_.substr(file_.find_last_of('/') == std::string::npos ? 0 : file_.find_last_of('/') + 1);
    stem = stem.substr(0, stem.find('.'));
    std::vector<std::string> words;
    std::string word;
    bool control = false;
    for (std::size_t i = 0; i <= stem.size(); ++i) {
        // The extra pass past the end acts as a separator, so the last word is flushed too.
        char c = i < stem.size() ? stem[i] : '_';
        if (c != '_' && c != '-' && c != ' ') {
            word += c;
            continue;
        }
        if (word.empty()) continue;
        if (is_control_word(word)) control = true;
        else words.push_back(word);
        word.clear();
    }
    if (!control) return "";
    if (words.empty()) return stem;
    std::string text = words[0];
    for (std::size_t i = 1; i < words.size(); ++i) text += " " + words[i];
    return text;
}

void Sprite::draw(Renderer& r, const Affine& world, int opacity) {
    if (opacity <= 0) return;
    const Size& s = content_size();
    if (!path_.empty()) {
        Vec2 corners[4] = {world.apply({0, 0}), world.apply({s.width, 0}), world.apply({s.width, s.height}),
                           world.apply({0, s.height})};
        Rgba tint{color().r, color().g, color().b, static_cast<unsigned char>(opacity)};
        if (r.draw_image(path_, corners, tint)) return;
    }
    draw_stand_in(r, world, opacity);
}

bool Sprite::has_text_child() const {
    // Looks at direct children only, those of text_owner_ when it is set.
    for (const auto& child : (text_owner_ ? text_owner_ : this)->children()) {
        if (!child->visible()) continue;
        if (child->draws_text()) return true;
    }
    return false;
}

void Sprite::draw_stand_in(Renderer& r, const Affine& world, int opacity) {
    const Size& s = content_size();
    double w = s.width, h = s.height;
    if (w <= 0 || h <= 0) return;
    double radius = std::min(w, h) * 0.18;
    std::vector<Vec2> outline;
    const Vec2 centres[4] = {{w - radius, radius}, {w - radius, h - radius}, {radius, h - radius}, {radius, radius}};
    for (int corner = 0; corner < 4; ++corner) {
        // Quarter arcs run counterclockwise from the bottom right corner, in the order of centres,
        // so the 28 points join into one closed outline.
        double start = -M_PI / 2 + corner * M_PI / 2;
        for (int k = 0; k <= kCornerSegments; ++k) {
            double a = start + (M_PI / 2) * k / kCornerSegments;
            outline.push_back(world.apply(centres[corner] + Vec2(std::cos(a), std::sin(a)) * radius));
        }
    }
    auto alpha = static_cast<unsigned char>(opacity);
    const Color3& c = color();
    // Square root of the area scale: stretching by 2 and 8 gives 4. Border and text size need it
    // because only the points pass through the transform.
    double world_scale = std::sqrt(std::abs(world.a * world.d - world.b * world.c));
    r.fill_polygon(outline, Rgba{c.r, c.g, c.b, alpha});
    double border = std::max(2.0, std::min(w, h) * 0.04) * world_scale;
    r.draw_polyline(outline, border, Rgba{shade(c.r, 0.6), shade(c.g, 0.6), shade(c.b, 0.6), alpha}, true);

    // A picture that carries a text of its own (a level number, a label) shows that one instead.
    std::string text = stand_in_text();
    if (text.empty() || has_text_child()) return;
    // Dark text on a light panel, white on a dark one.
    double luminance = 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
    Rgba ink = luminance > 140 ? Rgba{40, 30, 30, alpha} : Rgba{255, 255, 255, alpha};
    double size = h * 0.4;
    double tw = r.measure_text(text, size).width;
    // Shrinks the text to 86% of the width: at w 100 and size 20, a measured 172 gives size 10.
    if (tw > w * 0.86) size *= w * 0.86 / tw;
    // atan2 gives a counterclockwise angle, while draw_text turns clockwise, hence the minus.
    double rotation = -std::atan2(world.b, world.a) * 180 / M_PI;
    r.draw_text(text, world.apply({w / 2, h / 2}), Vec2(0.5, 0.5), size * world_scale, rotation, ink);
}

}  // namespace engine
