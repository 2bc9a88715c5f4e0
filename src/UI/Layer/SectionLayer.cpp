/*
 * Builds the scrolling world map from the section table and answers taps by handing the chosen
 * section to the hub. The constructor loads the layout, sizes the scroll view, then wires each
 * row's button, star board and lock in that order, because the lock step looks up the button
 * stored by the first step. Positions are scroll percentages, 0 at the top and 100 at the bottom,
 * and both the jumps and the animated scroll use them. A hub must be the parent before a tap or an
 * enter request can lead anywhere. An unlock animation started during construction later runs the
 * callback stored by move_and_enter_section, if one is set.
 */
#include "UI/Layer/SectionLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "UI/Layer/MaskLayer.h"
#include "UI/Layer/ModalLayer.h"
#include "UI/Scene/ExternalScene.h"
#include "UI/Widget/ButtonWrap.h"
#include "UI/Widget/SectionLockWidget.h"
#include "core/Mission_Data.h"
#include "core/Player.h"
#include "core/Section_Data.h"
#include "core/UIHelpers.h"
#include "core/UiEffects.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/NumberRange.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"

namespace {
constexpr engine::Color3 kLockedTint{153, 153, 153};
constexpr engine::Color3 kNoTint{255, 255, 255};
constexpr int kMaskZOrder = 5;
constexpr const char* kFullBoard = "images/section/map_dialog_full.png";
// While no art ships, the full board's stand-in is dark enough for the yellow count to read.
constexpr engine::Color3 kFullBoardStandIn{109, 76, 65};
}  // namespace

// With a container of 2000 and a view of 1000, y = 1500 gives 0, y = 1000 gives 50 and y = 500
// gives 100. Points nearer an edge than half a view fall outside the range: y = 1800 gives -30.
// Callers that scroll must therefore clamp the result.
double SectionLayer::centre_percent(double y, double container, double view) {
    if (container <= view) return 0;
    return ((container - y) - view / 2) / (container - view) * 100;
}

SectionLayer::SectionLayer() {
    set_name("SectionLayer");
    set_tag(ExternalScene::KSectionTag);
    engine::KeyValueStore::instance().set_bool("is_section_layer", true);
    auto& director = engine::Director::instance();
    auto layout = engine::LayoutReader::load(kLayout);
    layout_ = layout.root;
    timeline_ = layout.timeline;
    layout_->set_content_size(director.visible_size());
    engine::Widget::update_layout(layout_.get());
    add_child(layout_.get());
    cloud_loop();

    panel_map_ = dynamic_cast<engine::ScrollView*>(ModalLayer::layout_widget(layout_.get(), kLayout, "node/panel_map"));
    if (!panel_map_) throw std::runtime_error(std::string("layout ") + kLayout + ": \"node/panel_map\" is not a scroll view");
    const engine::Size designed = panel_map_->content_size();
    // The view takes the screen's height while the inner container keeps the designed size; the
    // difference between the two is the distance the map can scroll.
    panel_map_->set_content_size({designed.width, director.visible_size().height});
    panel_map_->set_inner_size(designed);
    panel_map_->jump_to_percent(100);

    const engine::Value& rows = Section_Data::getInstance().get_section_info_vector();
    // Rows count from 1, and the same number picks the layout's panel_N, button_N and
    // image_board_N. The first row that is not a table ends the map early.
    for (int i = 1; i <= kSectionCount; ++i) {
        const engine::Value row = rows[i];
        if (!row.is_table()) break;
        const engine::Value id = row["section_id"];
        // The range is checked before the cast, since converting a double that does not fit an int
        // is undefined.
        if (!id.is_number() || !engine::fits_int(id.as_number())) {
            engine::logf("section map: row %d of script/section_info has no section_id; the map ends before it", i);
            break;
        }
        const int section_id = static_cast<int>(id.as_number());
        init_section_button(i, section_id);
        init_star_board(i, section_id);
        init_lock_state(i, section_id);
    }
    // Has to follow the loop: it finds the current section through the buttons registered there.
    Scroll_To_Current_Section();
}

// Re-arms itself after each play, so the clouds start again every 0.033 * 1200 = 39.6 seconds.
void SectionLayer::cloud_loop() {
    timeline_->play("cloud_screen", false);
    engine::Widget::update_layout(layout_.get());
    run_after(this, kCloudPause, [this] { cloud_loop(); });
}

engine::Node* SectionLayer::section_panel(int index) const {
    // The scroll view keeps its content in its inner container.
    return ModalLayer::layout_widget(panel_map_->inner_container(), kLayout, indexed_name("panel_%d", index));
}

// Null while the map has no parent or hangs under another kind of node, as during construction, so
// callers test it before use.
ExternalScene* SectionLayer::hub() const { return dynamic_cast<ExternalScene*>(parent()); }

engine::Widget* SectionLayer::section_button(int section_id) const {
    auto it = map_image_map_.find(section_id);
    return it == map_image_map_.end() ? nullptr : it->second;
}

// The index names the layout nodes while the section id is the key of the button map; the two need
// not be equal.
void SectionLayer::init_section_button(int index, int section_id) {
    engine::Widget* button = ModalLayer::layout_widget(section_panel(index), kLayout, indexed_name("button_%d", index));
    map_image_map_[section_id] = button;
    auto wrap = ButtonWrap::create();
    wrap->wrap(button, ButtonWrap::EASEIN);
    wrap->add_whiting();
    wrap->addTouchEndCallback([this, section_id] {
        // Stored before the hub is called, so the player's current section is already the new one
        // when the map changes.
        Player::getInstance().set_player_current_section(section_id);
        UiEffects::play("Click2_Audio");
        // The hub drops this map: nothing of it may run after the call.
        if (ExternalScene* scene = hub()) scene->move_map(section_id);
    });
}

void SectionLayer::init_star_board(int index, int section_id) {
    engine::Widget* board = ModalLayer::layout_widget(section_panel(index), kLayout, indexed_name("image_board_%d", index));
    auto* text = dynamic_cast<engine::Text*>(ModalLayer::layout_widget(board, kLayout, "text_num"));
    engine::Widget* crown = ModalLayer::layout_widget(board, kLayout, "image_crown");
    const int stars = Player::getInstance().get_player_section_star_count_by_section(section_id);
    // Three stars per mission: 12 missions give a maximum of 36, and the board then reads for
    // example "20/36".
    const int max_stars = Mission_Data::getInstance().get_section_mission_count(section_id) * 3;
    if (text) text->set_string(std::to_string(stars) + "/" + std::to_string(max_stars));
    crown->set_visible(false);
    // Below the maximum the board keeps its plain look; from the maximum up it gets the yellow
    // count, the crown and, half a second later, the full picture.
    if (stars < max_stars) return;
    if (text) text->set_color({255, 255, 0});
    crown->set_visible(true);
    run_after(board, 0.5, [board] {
        auto* image = dynamic_cast<engine::ImageView*>(board);
        if (!image) return;
        image->load_texture(kFullBoard);
        // An empty path after the load is taken to mean that the picture is not there, and the
        // tint replaces it.
        if (image->renderer()->path().empty()) image->set_color(kFullBoardStandIn);
    });
}

void SectionLayer::init_lock_state(int index, int section_id) {
    (void)index;
    engine::Widget* button = section_button(section_id);
    const engine::Value record = Player::getInstance().get_player_section_info_by_id(section_id);
    // A missing record, or an is_enable that is not a boolean, counts as locked.
    const bool enabled = record.is_table() && record["is_enable"].is_bool() && record["is_enable"].as_bool();
    if (!enabled) {
        button->set_color(kLockedTint);
        button->set_touch_enabled(false);
        auto lock = SectionLockWidget::create();
        lock->set_position(button->content_size().width / 2, button->content_size().height / 2);
        button->add_child(lock.get(), 1);
        return;
    }
    if (record["is_animation"].is_bool() && record["is_animation"].as_bool()) {
        // Cleared before the animation starts, so leaving the map halfway does not make it play
        // again next time.
        Player::getInstance().set_player_section_is_animation(section_id, false);
        play_unlock(button);
    }
}

// Puts an already enabled section back into the locked look, then opens it in steps: wait, mask
// the scene, run the padlock's unlock, restore the button. The button takes no touches until the
// padlock reports back.
void SectionLayer::play_unlock(engine::Widget* button) {
    button->set_color(kLockedTint);
    button->set_touch_enabled(false);
    auto lock = SectionLockWidget::create();
    lock->set_position(button->content_size().width / 2, button->content_size().height / 2);
    button->add_child(lock.get(), 1);
    const double p = get_move_percent();
    // Timed to fall within the scroll of move_to_current_section when both start together. For p =
    // 25 the wait is 2 * 0.5 = 1 second, while that scroll lasts 1.25 seconds. The test for p > 0
    // also keeps a negative value out of the square root.
    const double delay = p > 0 ? 2 * std::sqrt(p / 100) : 0;
    SectionLockWidget* widget = lock.get();
    run_after(this, delay, [this, button, widget] {
        auto* running = engine::Director::instance().running_scene();
        engine::Ptr<MaskLayer> mask = MaskLayer::create();
        // The mask hangs in the running scene, not in this layer, so it must be taken off
        // explicitly on both paths of the callback below.
        if (running) running->add_child(mask.get(), kMaskZOrder);
        engine::Node* mask_node = mask.get();
        widget->set_unlock_callback([this, button, mask_node] {
            button->set_color(kNoTint);
            button->set_touch_enabled(true);
            if (!enter_section_callback_) {
                mask_node->remove_from_parent();
                return;
            }
            run_after(this, 0.3, [this, mask_node] {
                mask_node->remove_from_parent();
                // Runs a copy: the callback switches the hub to another map, and the local keeps
                // the closure alive even if this layer and its member are destroyed meanwhile.
                auto callback = enter_section_callback_;
                callback();
            });
        });
        widget->unlock();
    });
}

// Takes the button's centre through world space into the inner container's space. Both conversions
// include the current scroll offset, so it cancels out and the result is the same wherever the map
// stands. An unknown section gives 0; the result is not clamped.
double SectionLayer::button_percent(int section_id) const {
    engine::Widget* button = section_button(section_id);
    if (!button) return 0;
    const engine::Size size = button->content_size();
    const engine::Vec2 centre = panel_map_->inner_container()->convert_to_node_space(
        button->convert_to_world_space({size.width / 2, size.height / 2}));
    return centre_percent(centre.y, panel_map_->inner_size().height, panel_map_->content_size().height);
}

void SectionLayer::Scroll_To_Current_Section() {
    const int current = Player::getInstance().get_player_current_section();
    // Clamped because a section near the top or bottom edge cannot be centred; a current section
    // without a button shows the top.
    panel_map_->jump_to_percent(section_button(current) ? std::clamp(button_percent(current), 0.0, 100.0) : 0);
}

double SectionLayer::get_move_percent() const { return button_percent(Player::getInstance().get_player_newest_section()); }

double SectionLayer::get_current_move_percent() const {
    const double span = panel_map_->inner_size().height - panel_map_->content_size().height;
    if (span <= 0) return 0;
    // Runs opposite to button_percent: the container's y is -span at the top, giving 100, and 0 at
    // the bottom, giving 0.
    return -panel_map_->inner_container()->position().y / span * 100;
}

void SectionLayer::move_and_enter_section(int section, int level) {
    // Stored first and run later by play_unlock once the padlock has opened; the scroll itself
    // does not call it.
    enter_section_callback_ = [this, section, level] {
        Player::getInstance().set_player_current_section(section);
        if (ExternalScene* scene = hub()) scene->switch_to_level_info(section, level);
    };
    move_to_current_section();
}

void SectionLayer::move_to_current_section() {
    panel_map_->jump_to_percent(0);
    const double p = get_move_percent();
    const double c = get_current_move_percent();
    if (p <= 0) {
        // Called without a test because the member starts as a do-nothing function; an empty
        // std::function set in its place would throw here.
        move_finish_callback_();
        panel_map_->jump_to_percent(0);
        return;
    }
    if (ExternalScene* scene = hub()) scene->add_mask_layer();
    // After the jump to the top c is 100, so the sum is -p and the absolute value leaves p. For p
    // = 64 the scroll lasts 2.5 * 0.8 = 2 seconds.
    const double t = 2.5 * std::sqrt(std::abs(100 - c - p) / 100);
    const double target = std::clamp(p, 0.0, 100.0) / 100;
    // Negative here, since p > 0 implies a container taller than the view. With heights 2000 and
    // 1000 it is -1000, and a target of 0.25 moves the container to y = -750.
    const double min_offset = panel_map_->content_size().height - panel_map_->inner_size().height;
    engine::Node* inner = panel_map_->inner_container();
    // A scroll still running would otherwise go on setting the same position against the new one.
    inner->stop_all_actions();
    inner->run_action(engine::ActionEase::create(engine::MoveTo::create(t, {0, min_offset * (1 - target)}), [](double x) { return engine::ease_curve::rate_out(x, 2); }).get());
    // Unmasks and reports the finish at two thirds of the duration, while the eased scroll is
    // still running out: after 1.33 seconds of a 2-second scroll.
    run_after(this, t / 1.5, [this] {
        if (ExternalScene* scene = hub()) scene->remove_mask_layer();
        move_finish_callback_();
    });
}
