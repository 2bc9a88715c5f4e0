/*
 * Puts a skeleton's shared data into the scene as a node. The scheduler entry made in on_enter
 * calls update, which moves the animation state on by scaled time; draw then combines the state's
 * current poses with the chosen skin and passes them to FigurePainter. Skin names are checked here
 * against the data, while animation names go straight to the state.
 */
#include "engine/anim/SkeletonNode.h"

#include "engine/anim/FigurePainter.h"

namespace engine {

namespace {
const char* kTick = "skeleton";
}

Ptr<SkeletonNode> SkeletonNode::create(const std::string& skeleton_path, const std::string& atlas_path,
                                       double load_scale) {
    return make<SkeletonNode>(SkeletonData::load(skeleton_path.empty() ? atlas_path : skeleton_path), load_scale);
}

Ptr<SkeletonNode> SkeletonNode::create(std::shared_ptr<const SkeletonData> data, double load_scale) {
    return make<SkeletonNode>(std::move(data), load_scale);
}

SkeletonNode::SkeletonNode(std::shared_ptr<const SkeletonData> data, double load_scale)
    : data_(data ? std::move(data) : SkeletonData::stand_in("skeleton")),
      state_(data_),
      skin_(data_->default_skin()),
      load_scale_(load_scale > 0 ? load_scale : 1) {}

bool SkeletonNode::set_skin(const std::string& name) {
    if (!data_->skin(name)) {
        data_->warn_unknown("skin", name);
        return false;
    }
    skin_ = name;
    return true;
}

bool SkeletonNode::set_animation(int track, const std::string& name, bool loop) {
    return state_.set_animation(track, name, loop);
}

bool SkeletonNode::add_animation(int track, const std::string& name, bool loop, double delay) {
    return state_.add_animation(track, name, loop, delay);
}

Rect SkeletonNode::bounding_rect() const {
    Size s = data_->size();
    double w = s.width * load_scale_, h = s.height * load_scale_;
    const Vec2 o = data_->offset();
    // The offset is scaled along with the size: 128 by 128 at load scale 0.5 with offset (0, 20)
    // gives a box from (-32, -22), 64 wide and 64 high.
    return Rect(o.x * load_scale_ - w / 2, o.y * load_scale_ - h / 2, w, h);
}

void SkeletonNode::update(double dt) {
    const double t = dt * time_scale_;
    if (state_.advance_quietly(t)) return;  // most frames of a piece
    Ptr<SkeletonNode> keep(this);  // a listener may take the node off its parent
    state_.update(t);
}

void SkeletonNode::on_enter() {
    Node::on_enter();
    // Leaving for good drops the entry, and a pooled node comes back: schedule it again.
    schedule([this](double dt) { update(dt); }, kTick);
}

void SkeletonNode::draw(Renderer& r, const Affine& world, int opacity) {
    const SkinLook* look = data_->skin(skin_);
    if (!look) return;
    FigurePainter::Figure f{data_.get(), look, FigurePainter::combine(state_.poses()), load_scale_, additive_, color()};
    FigurePainter::draw(r, world, opacity, f);
}

}  // namespace engine
