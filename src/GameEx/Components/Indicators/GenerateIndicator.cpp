/*
 * Follows the finger with a small node that holds both a sprite and a drawn mark, of which show
 * makes one visible. A touch down puts the node into the level's scene and starts its pulse, moves
 * shift it, and the end of the gesture takes it out again. The kind to show arrives separately, in
 * a message that may come many times during one gesture. The node is built once and reused for
 * later touches until the destroy message drops it.
 */
#include "GameEx/Components/Indicators/GenerateIndicator.h"

#include <cmath>

#include "GameEx/Components/Colliders/PhysicsValues.h"
#include "GameEx/Components/Indicators/IndicatorMessages.h"
#include "GameEx/Components/Scene/GameScene.h"
#include "GameEx/Components/SceneMail.h"
#include "GameEx/Components/Skills/SkillMessages.h"
#include "GameEx/Foundations/LevelSession.h"
#include "GameEx/Foundations/ObjectFactory.h"
#include "GameEx/Foundations/ObjectMessages.h"
#include "GameEx/Foundations/ObjectProperties.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Director.h"

namespace {
constexpr int kOpacity = 180;
constexpr double kScale = 1.7;

// A board that is not a GameScene falls back to the running scene; the result can be null, which
// the caller checks.
engine::Node* level_scene(const GameObject& asker) {
    if (auto* scene = dynamic_cast<GameScene*>(asker.game_scene())) return scene->engine_scene();
    return engine::Director::instance().running_scene();
}

// A mark of the kind on a light badge: a fused ball, a cross, a bolt.
void draw_mark(engine::DrawNode& node, const std::string& kind) {
    // Clearing first means that a word outside the three kinds leaves an empty mark, which is how
    // "None" shows nothing.
    node.clear();
    const engine::Rgba dark{60, 40, 70, 255}, light{255, 236, 140, 255};
    if (kind == "BombSugar" || kind == "CrossSugar" || kind == "LightningSugar") node.draw_dot({0, 0}, 36, {250, 246, 236, 255});
    if (kind == "BombSugar") {
        node.draw_dot({0, -4}, 22, dark);
        node.draw_segment({12, 14}, {20, 26}, 5, dark);
        node.draw_dot({22, 28}, 5, light);
    } else if (kind == "CrossSugar") {
        node.draw_segment({-26, 0}, {26, 0}, 12, dark);
        node.draw_segment({0, -26}, {0, 26}, 12, dark);
    } else if (kind == "LightningSugar") {
        node.draw_polygon({{6, 30}, {-16, -2}, {-2, -2}, {-8, -30}, {16, 4}, {2, 4}}, light, 3, dark);
    }
}
}  // namespace

const char* GenerateIndicator::texture_of(const std::string& kind) {
    if (kind == "BombSugar") return "res/images/barrier/boom.png";
    if (kind == "CrossSugar") return "res/images/barrier/cross.png";
    if (kind == "LightningSugar") return "res/images/barrier/flash.png";
    return "";
}

// The sprite and the mark are children of the icon, so placing, scaling or removing the icon
// carries both. The touch component is added here because it is the source of the touch messages
// listened for below.
GenerateIndicator::GenerateIndicator()
    : c_icon_(engine::Node::create()), c_sprite_(engine::Sprite::create()), c_mark_(engine::DrawNode::create()) {
    c_icon_->set_opacity(kOpacity);
    c_icon_->set_scale(kScale);
    c_icon_->add_child(c_sprite_.get());
    c_icon_->add_child(c_mark_.get());
    c_sprite_->set_visible(false);
    add_component(level().factory().get("TouchComponent"), "touch_handler");
    register_listeners_with_config(
        {{msg::kIndicateGenerate, {handler_of<&GenerateIndicator::on_indicate_generate>(), nullptr}},
         {msg::kTouchDown, {handler_of<&GenerateIndicator::on_touch_down>(), nullptr}},
         {msg::kTouchMove, {handler_of<&GenerateIndicator::on_touch_move>(), nullptr}},
         {msg::kTouchUp, {handler_of<&GenerateIndicator::on_touch_end>(), nullptr}},
         {msg::kTouchCancel, {handler_of<&GenerateIndicator::on_touch_end>(), nullptr}},
         {msg::kSelectCancel, {handler_of<&GenerateIndicator::on_touch_end>(), nullptr}},
         {msg::kDestroy, {handler_of<&GenerateIndicator::on_destroy>(), nullptr}}});
    register_properties_with_config({{prop::kEnable, true}});
}

GenerateIndicator::~GenerateIndicator() {
    if (c_icon_) c_icon_->remove_from_parent();
}

// Callers check c_icon_ before calling: the three nodes are created together and dropped together,
// so that one test covers the sprite and the mark used here.
void GenerateIndicator::show(const std::string& kind) {
    const std::string texture = texture_of(kind);
    c_sprite_->set_file(texture);
    // A path alone is not enough: the sprite must also have a file after set_file, otherwise the
    // mark stands in for the picture.
    const bool shipped = !texture.empty() && !c_sprite_->path().empty();
    c_sprite_->set_visible(shipped);
    c_mark_->set_visible(!shipped);
    draw_mark(*c_mark_, shipped ? "None" : kind);
}

void GenerateIndicator::on_indicate_generate(Message& message) {
    if (c_icon_) show(message.x_param.to_string());
}

void GenerateIndicator::on_touch_down(Message& message) {
    if (!c_icon_) return;
    // A new gesture starts without a kind, so the one shown by the last gesture cannot linger.
    show("None");
    // While the icon is already placed, another touch down only resets the kind and moves it; a
    // second pulse is not stacked on the first.
    if (!c_icon_->parent()) {
        if (engine::Node* scene = level_scene(*this)) scene->add_child(c_icon_.get(), kZOrder);
        c_icon_->set_scale(kScale);
        // One beat shrinks from 1.7 to 1.5 in 0.8 s and grows back in another 0.8 s, so it repeats
        // every 1.6 s without a jump because it ends at the scale where it began.
        auto pulse = engine::RepeatForever::create(
            engine::Sequence::create(engine::ScaleTo::create(0.8, 1.5), engine::ScaleTo::create(0.8, kScale)));
        c_icon_->run_action(pulse.get());
    }
    on_touch_move(message);
}

// The offset keeps the icon clear of the finger: a touch at (100, 200) puts it at (150, 320).
void GenerateIndicator::on_touch_move(Message& message) {
    if (!c_icon_) return;
    const engine::Vec2 p = PhysicsValues::to_point(message.x_param);
    c_icon_->set_position({p.x + kOffsetX, p.y + kOffsetY});
}

void GenerateIndicator::on_touch_end(Message&) {
    if (!c_icon_) return;
    show("None");
    // The next touch down starts its own pulse, so the old one has to end here.
    c_icon_->stop_all_actions();
    c_icon_->remove_from_parent();
}

// Dropping the nodes makes c_icon_ null, which turns every later message into a no-op and leaves
// the destructor nothing to remove.
void GenerateIndicator::on_destroy(Message&) {
    if (c_icon_) c_icon_->remove_from_parent();
    c_icon_ = nullptr;
    c_sprite_ = nullptr;
    c_mark_ = nullptr;
}
