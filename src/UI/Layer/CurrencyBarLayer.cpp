/*
 * Shows the player's gold and jewels in a bar, redraws them on change events and passes presses to
 * the purchase methods of the derived class. The constructor loads and sizes the layout first,
 * because the later steps look up widgets by group and measure them. A redraw reads the amount
 * from Player and takes nothing from the event itself. Listeners last from on_enter to on_exit,
 * and a derived class adds its own through listen.
 */
#include "UI/Layer/CurrencyBarLayer.h"

#include <algorithm>

#include "UI/Layer/ModalLayer.h"
#include "UI/Layer/SpecialGiftLayer.h"
#include "UI/Widget/ButtonWrap.h"
#include "UI/Widget/SweepLightLayer.h"
#include "core/LayerManager.h"
#include "core/NotificationUtil.h"
#include "core/Player.h"
#include "core/ResourceManager.h"
#include "core/UiEffects.h"
#include "engine/anim/ParticleSystemNode.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"

namespace {
constexpr const char* kGroups = "node/image_dia/";
constexpr double kSweepWidth = 5, kSweepAngle = 135, kSweepMove = 0.5, kSweepPause = 2;
constexpr double kSweepColor[4] = {1, 1, 1, 0.5};
constexpr int kParticleZOrder = 5;

// Casting to a whole number drops the fraction, so 1250.9 shows as "1250"; std::to_string on the
// double itself would print six decimals.
std::string amount(double value) { return std::to_string(static_cast<long long>(value)); }
}  // namespace

CurrencyBarLayer::CurrencyBarLayer(const std::string& node_name, const std::string& layout) : layout_(layout) {
    set_name(node_name);
    auto loaded = engine::LayoutReader::load(layout);
    root_ = loaded.root;
    action_ = loaded.timeline;
    // The size and the layout pass come before room_for, which measures the bounding boxes of the
    // laid-out widgets.
    root_->set_content_size(engine::Director::instance().visible_size());
    engine::Widget::update_layout(root_.get());
    add_child(root_.get());
    text_gold_ = dynamic_cast<engine::Text*>(ModalLayer::layout_widget(group("gold"), layout, "text_gold"));
    text_jewel_ = dynamic_cast<engine::Text*>(ModalLayer::layout_widget(group("jewel"), layout, "text_jewel"));
    if (!text_gold_ || !text_jewel_) throw std::runtime_error("layout " + layout + ": the amounts are not texts");
    // A long amount is drawn smaller rather than under the picture or the button.
    text_gold_->set_max_width(room_for("gold", text_gold_));
    text_jewel_->set_max_width(room_for("jewel", text_jewel_));
    decorate("gold", "PARTICLE_JINBI");
    decorate("jewel", "PARTICLE_ZUANSHI");
    // The purchase methods are pure virtual here. Calling them from lambdas puts the call off
    // until a press, when the derived object is complete.
    wire_group("gold", [this] { buy_gold(); });
    wire_group("jewel", [this] { buy_jewel(); });
    // The events only announce later changes, so the first amounts are drawn here.
    update_player_gold();
    update_player_jewel();
}

engine::Widget* CurrencyBarLayer::group(const std::string& name) const {
    return ModalLayer::layout_widget(root_.get(), layout_, kGroups + name);
}

void CurrencyBarLayer::wire_group(const std::string& name, std::function<void()> action) {
    engine::Widget* g = group(name);
    // The group and its buy button each get their own callback, and both share this one action.
    auto shared = std::make_shared<std::function<void()>>(std::move(action));
    for (engine::Widget* w : {g, ModalLayer::layout_widget(g, layout_, "button_buy")}) {
        auto wrap = ButtonWrap::create();
        wrap->wrap(w, ButtonWrap::EASEIN);
        wrap->addTouchEndCallback([shared] {
            UiEffects::play("Click1_Audio");
            (*shared)();
        });
    }
}

void CurrencyBarLayer::decorate(const std::string& name, const char* particle_key) {
    auto* picture = dynamic_cast<engine::ImageView*>(ModalLayer::layout_widget(group(name), layout_, "image_" + name));
    if (!picture) throw std::runtime_error("layout " + layout_ + ": \"image_" + name + "\" is not a picture");
    const engine::Size size = picture->content_size();
    // The stencil is made from the picture's own file and stretched to its size, so that it
    // matches the picture the sweep runs over.
    auto stencil = engine::Sprite::create(picture->file());
    stencil->set_content_size(size);
    auto sweep = SweepLightLayer::create();
    sweep->set_position(size.width / 2, size.height / 2);
    picture->add_child(sweep.get());
    sweep->generate_sweep(stencil.get(), kSweepWidth, kSweepAngle, kSweepColor, kSweepMove, kSweepPause);
    if (auto particle = ResourceManager::getInstance().getParticleByKey(particle_key)) {
        particle->set_position(size.width / 2, size.height / 2);
        picture->add_child(particle.get(), kParticleZOrder);
    }
}

// Doubles the smaller gap because the text grows equally to both sides of its centre. With the
// picture ending at 60, the button starting at 200 and the centre at 120, the gaps are 60 and 80
// and the result is 120. A centre lying over the picture or the button gives 0, not a negative
// width.
double CurrencyBarLayer::room_for(const std::string& group_name, engine::Text* text) const {
    engine::Widget* g = group(group_name);
    const engine::Rect picture = ModalLayer::layout_widget(g, layout_, "image_" + group_name)->bounding_box();
    const engine::Rect button = ModalLayer::layout_widget(g, layout_, "button_buy")->bounding_box();
    const double centre = text->position().x;
    return 2 * std::max(0.0, std::min(centre - (picture.origin.x + picture.size.width), button.origin.x - centre));
}

void CurrencyBarLayer::update_player_gold() { text_gold_->set_string(amount(Player::getInstance().get_player_gold())); }

void CurrencyBarLayer::update_player_jewel() { text_jewel_->set_string(amount(Player::getInstance().get_player_jewel())); }

// Keeps the id of each listener, since on_exit can remove only what is recorded in listeners_.
void CurrencyBarLayer::listen_to(const char* event, std::function<void()> redraw) {
    listeners_.push_back(engine::Director::instance().event_dispatcher().add_custom_listener(
        event, [redraw = std::move(redraw)](engine::EventCustom&) { redraw(); }, this));
}

void CurrencyBarLayer::on_enter() {
    Layer::on_enter();
    // A second enter without an exit between would register every listener twice.
    if (!listeners_.empty()) return;
    listen_to(NotificationUtil::EventType::player_gold_change, [this] { update_player_gold(); });
    listen_to(NotificationUtil::EventType::player_jewel_change, [this] { update_player_jewel(); });
    listen();
}

void CurrencyBarLayer::on_exit() {
    auto& dispatcher = engine::Director::instance().event_dispatcher();
    for (auto id : listeners_) dispatcher.remove_listener(id);
    listeners_.clear();
    Layer::on_exit();
}

void CurrencyBarLayer::open_special_gift(GiftType type) {
    LayerManager::getInstance().add_layer_to_scene(SpecialGiftLayer::create(type).get());
}
