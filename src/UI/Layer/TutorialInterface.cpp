/*
 * Lays a touch-blocking mask over the running scene and points the player at chosen nodes with
 * highlights, halos, moving hands, a dialog or a picture, as the config asks. start() attaches the
 * overlay and build() runs a frame later, filling targets_ first because the highlight, halo and
 * hand steps all work from it. finish() uses the places recorded there to put borrowed nodes back.
 * The OK buttons merely trigger kOkEvent; they do not call finish() themselves.
 */
#include "UI/Layer/TutorialInterface.h"

#include "GameEx/Foundations/GameObject.h"
#include "GameEx/Foundations/Utils/GlobalHelpers.h"
#include "UI/Widget/ButtonWrap.h"
#include "core/ResourceManager.h"
#include "engine/actions/Actions.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/events/EventRouter.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"

namespace {
constexpr const char* kBuildKey = "tutorial_build";
constexpr const char* kFont = "font/zh_CN.TTF";
constexpr double kTextSize = 46;
constexpr double kTextWidth = 500;
// Added to each stop of the travelling hand: a target at (300, 500) puts the hand at (370, 440).
const engine::Vec2 kTravelOffset{70, -60};

// A key without an entry is used as the path itself.
std::string picture_path(const std::string& key) { return ResourceManager::getInstance().getPicturePathByKey(key).value_or(key); }

// The hand's tap: a nudge to the side and back, then a rest.
engine::Ptr<engine::Action> tap_forever() {
    using namespace engine;
    // One round lasts 1.8 + 0.4 + 0.2 = 2.4 seconds. The turns and moves are relative and cancel
    // each other, so the hand does not drift however long it repeats.
    return RepeatForever::create(Sequence::create(
        DelayTime::create(1.8),
        Spawn::create(RotateBy::create(0.4, 10), MoveBy::create(0.4, {10, 0}), ScaleTo::create(0.4, 1.02)),
        Spawn::create(RotateBy::create(0.2, -10), MoveBy::create(0.2, {-10, 0}), ScaleTo::create(0.2, 1.0))));
}
}  // namespace

TutorialInterface::TutorialInterface() {
    set_name("TutorialInterface");
    // A black layer over the whole screen that claims every touch reaching it.
    auto mask = engine::Panel::create();
    mask->set_background({0, 0, 0, 255});
    mask->set_anchor_point({0, 0});
    mask->set_content_size(engine::Director::instance().visible_size());
    // Transparent until start() applies the configured opacity. Touches are claimed by the
    // listener whatever the opacity, so an invisible mask blocks the screen too.
    mask->set_opacity(0);
    engine::TouchListener eat;
    eat.swallow = true;
    eat.on_began = [](const engine::Touch&) { return true; };
    engine::Director::instance().event_dispatcher().add_touch_listener(mask.get(), std::move(eat));
    mask_ = mask;
    add_child(mask_.get(), 0, "tutorial_mask");
}

// Anything but a table becomes an empty one, so the later steps find no entries and just the mask
// remains.
void TutorialInterface::init_with_config(const engine::Value& config) { config_ = config.is_table() ? config : engine::Value::table(); }

void TutorialInterface::start() {
    // The targets' screens may still be building in this frame: look for them in the next.
    schedule_once([this](double) { build(); }, kBuildKey, 0);
    if (auto* scene = engine::Director::instance().running_scene()) scene->add_child(this, kZOrder);
    mask_->set_opacity(config_["mask_opacity"].to_int(0));
}

void TutorialInterface::build() {
    // Builds once, and not at all after finish().
    if (finished_ || built_) return;
    built_ = true;
    search_indication_target();
    create_highlight();
    create_halo();
    create_hand();
    create_dialog();
    create_instruction();
}

// Each routine is a path of child names starting at the scene: {"A", "B"} means the child B of the
// scene's child A. An entry whose path breaks off, or is empty and so ends at the scene itself, is
// skipped and the others still count.
void TutorialInterface::search_indication_target() {
    engine::Node* scene = engine::Director::instance().running_scene();
    const engine::Value list = config_["indication"];
    for (int i = 1; scene && list.is_table() && i <= list.len(); ++i) {
        const engine::Value entry = list[i];
        engine::Node* node = scene;
        const engine::Value routine = entry["routine"];
        for (int k = 1; node && routine.is_table() && k <= routine.len(); ++k) node = node->child_by_name(routine[k].to_string());
        if (!node || node == scene || !node->parent()) continue;
        Target t;
        t.node = node;
        // Parent, position and z order are noted before create_highlight() moves anything;
        // finish() needs them to restore the node.
        t.parent = node->parent();
        // The handle tells still_there() later whether a board piece has been removed, which
        // holding the node alone would not show.
        if (auto* piece = dynamic_cast<GameObject*>(node)) t.piece = ObjectHandle<GameObject>(piece);
        t.position = node->position();
        // A node's position is in its parent's coordinates, hence the conversion by the parent.
        t.world_position = node->parent()->convert_to_world_space(node->position());
        t.z_order = node->local_z_order();
        t.hand_action = entry["hand_action"].to_string();
        t.rune = entry["rune"].truthy();
        t.highlight = entry["highlight"].truthy();
        targets_.push_back(std::move(t));
    }
}

void TutorialInterface::create_highlight() {
    for (Target& t : targets_) {
        if (!t.highlight) continue;
        // Detached without cleanup: its actions and touch handling go on above the mask.
        t.parent->remove_child(t.node.get(), false);
        // Converted from world to overlay coordinates, so the node keeps its place on the screen
        // under its new parent.
        t.node->set_position(convert_to_node_space(t.world_position));
        add_child(t.node.get(), kTargetZOrder);
        t.lifted = true;
    }
}

void TutorialInterface::create_halo() {
    for (Target& t : targets_) {
        if (!t.rune) continue;
        auto halo = ResourceManager::getInstance().getSpineByKey("SPINE_SELECT_HALO", 1.0);
        if (!halo) continue;
        const engine::Size size = t.node->content_size();
        // The centre of the target in its own coordinates: (100, 60) for a node of 200 by 120. As
        // a child of the target the halo follows it, lifted or not.
        halo->set_position(size.width / 2, size.height / 2);
        halo->set_animation(0, "select", true);
        t.node->add_child(halo.get(), kHaloZOrder, kHaloName);
    }
}

// A click target gets a tapping hand of its own, while all traverse targets together give the
// stops, in config order, of one hand that belongs to the overlay.
void TutorialInterface::create_hand() {
    std::vector<engine::Vec2> stops;
    for (Target& t : targets_) {
        if (t.hand_action == "HAND_ACTION_CLICK") {
            auto hand = ResourceManager::getInstance().getSpriteByKey("TUTORIAL_IMAGE_HAND");
            if (!hand) continue;
            const engine::Size size = t.node->content_size();
            hand->set_anchor_point({0.6, 0.1});
            hand->set_position(size.width / 2 + 80, size.height / 2 - 95);
            hand->run_action(tap_forever().get());
            t.node->add_child(hand.get(), kHandZOrder, kHandName);
        } else if (t.hand_action == "HAND_ACTION_TRAVERSE") {
            stops.push_back(t.world_position + kTravelOffset);
        }
    }
    if (stops.empty()) return;
    auto hand = ResourceManager::getInstance().getSpriteByKey("TUTORIAL_IMAGE_HAND");
    if (!hand) return;
    hand->set_opacity(0);
    // Each round begins by placing the hand at the first stop while it is faded out, so its jump
    // back from the last stop is not seen. Three stops take 0.4 + 2 × 0.5 + 0.4 + 2.0 = 3.8
    // seconds.
    std::vector<engine::Ptr<engine::FiniteTimeAction>> walk{engine::Place::create(stops.front()), engine::FadeIn::create(0.4)};
    for (std::size_t i = 1; i < stops.size(); ++i) walk.push_back(engine::MoveTo::create(0.5, stops[i]));
    walk.push_back(engine::FadeOut::create(0.4));
    walk.push_back(engine::DelayTime::create(2.0));
    hand->run_action(engine::RepeatForever::create(engine::Sequence::create(std::move(walk))).get());
    travel_hand_ = hand;
    add_child(hand.get(), kTravelHandZOrder);
}

engine::Ptr<ButtonWrap> TutorialInterface::ok_button(engine::Node* parent, const char* key, const char* name, engine::Vec2 at, int z) {
    const engine::Size size{220, 100};
    auto button = engine::Panel::create();
    button->set_content_size(size);
    button->set_anchor_point({0.5, 0.5});
    button->set_position(at);
    // The picture carries the caption, so a picture without art shows the caption, not its name.
    auto picture = engine::Sprite::create(picture_path(key));
    picture->set_content_size(size);
    picture->set_color({255, 167, 38});
    picture->set_position(size.width / 2, size.height / 2);
    auto caption = engine::Text::create("知道了", 40);
    caption->set_position(size.width / 2, size.height / 2);
    picture->add_child(caption.get(), 1);
    button->add_child(picture.get(), 0);
    parent->add_child(button.get(), z, name);
    auto wrap = ButtonWrap::create();
    wrap->wrap(button.get(), ButtonWrap::EASEIN);
    wrap->addTouchEndCallback([] { TRIGGER_EVENT(kOkEvent); });
    // The callers drop the returned pointer, so this list is what keeps the wrapper for as long as
    // the overlay needs it.
    buttons_.push_back(wrap);
    return wrap;
}

void TutorialInterface::create_dialog() {
    const engine::Value dialog = config_["dialog"];
    if (!dialog.is_table()) return;
    const double y = dialog["position"].to_number(960);
    dialog_ = engine::Node::create();
    add_child(dialog_.get(), kContentZOrder, "tutorial_dialog");
    // The figure is optional; a dialog without a role name shows just the frame, its text and the
    // button.
    if (dialog["role"].is_string()) {
        auto role = engine::Sprite::create(picture_path(dialog["role"].as_string()));
        role->set_content_size({300, 400});
        role->set_color({255, 205, 210});
        role->set_scale(0.7);
        role->set_anchor_point({0.5, 0});
        role->set_position(220, y - 80);
        dialog_->add_child(role.get(), 3, "tutorial_role");
    }
    auto frame = engine::Sprite::create(picture_path("DIALOG_FRAME"));
    frame->set_color({255, 248, 225});
    frame->set_content_size({700, 300});
    frame->set_position(540, y);
    dialog_->add_child(frame.get(), 2, "tutorial_frame");
    auto text = engine::Label::create(dialog["text"].to_string(), kTextSize);
    text->set_dimensions({kTextWidth, 0});
    text->set_color({93, 64, 55});
    text->set_position(400, 150);
    // A child of the frame, as is the button, so their positions count from the frame and follow
    // it when the config moves y.
    frame->add_child(text.get(), 4, "tutorial_text");
    ok_button(frame.get(), "TUTORIAL_BUTTON_OK_1", kDialogOkName, {400, 0}, 1);
}

void TutorialInterface::create_instruction() {
    const engine::Value instruction = config_["instruction"];
    if (!instruction.is_table()) return;
    const double y = instruction["position"].to_number(960);
    instruction_ = engine::Node::create();
    add_child(instruction_.get(), kContentZOrder, "tutorial_instruction");
    auto image = engine::Sprite::create(picture_path(instruction["image"].to_string()));
    image->set_content_size({800, 560});
    image->set_position(540, y);
    instruction_->add_child(image.get(), 2);
    // 360 below the picture's position: y is 600 when the config gives no position and 960
    // applies.
    ok_button(instruction_.get(), "TUTORIAL_BUTTON_OK", kInstructionOkName, {540, y - 360}, 3);
}

// Tells whether an unfinished overlay on the running scene has an entry whose routine starts at
// this screen. The screen must be a direct child of the scene, and the first name must lead to
// this very node, not just to one of the same name.
bool TutorialInterface::points_into(const engine::Node* screen) {
    engine::Scene* scene = engine::Director::instance().running_scene();
    if (!scene || !screen || screen->parent() != scene) return false;
    for (const auto& child : scene->children()) {
        auto* overlay = dynamic_cast<TutorialInterface*>(child.get());
        if (!overlay || overlay->finished_) continue;
        // A routine starts at a screen standing on the scene; read before the targets are found,
        // it covers the frame before they are lifted too.
        const engine::Value list = overlay->config_["indication"];
        for (int i = 1; list.is_table() && i <= list.len(); ++i) {
            const engine::Value routine = list[i]["routine"];
            if (routine.is_table() && routine.len() > 0 && scene->child_by_name(routine[1].to_string()) == screen) return true;
        }
    }
    return false;
}

// A piece whose handle has gone empty counts as gone even though its node is still held here.
// Otherwise the node must be where this overlay last left it: on the overlay if lifted, under its
// old parent if not.
bool TutorialInterface::still_there(const Target& t) const {
    if (!t.piece.empty() && !t.piece.get()) return false;
    if (t.lifted) return t.node->parent() == this;
    return t.node->parent() == t.parent.get();
}

void TutorialInterface::finish() {
    if (finished_) return;
    finished_ = true;
    // Holds the overlay until the method ends, since remove_from_parent() may release the last
    // other reference to it.
    engine::Ptr<TutorialInterface> keep(this);
    // Called before build() has run, this cancels it; targets_ is then empty and there is nothing
    // to put back.
    unschedule(kBuildKey);
    if (travel_hand_) travel_hand_->remove_from_parent();
    for (Target& t : targets_) {
        // Taken off even a target that has left its place: a removed piece goes back to its pool
        // and would come back on the board with them.
        if (auto* hand = t.node->child_by_name(kHandName)) t.node->remove_child(hand);
        if (auto* halo = t.node->child_by_name(kHaloName)) t.node->remove_child(halo);
        // A parent that has left its scene would take back a node nobody shows.
        if (!still_there(t) || !t.lifted || !t.parent->scene()) continue;
        // Without cleanup, as when it was lifted, so the node's actions and touch handling survive
        // the way back.
        remove_child(t.node.get(), false);
        // Lifting rewrote the position in overlay coordinates; the recorded one is in those of the
        // old parent.
        t.node->set_position(t.position);
        t.parent->add_child(t.node.get(), t.z_order);
    }
    targets_.clear();
    remove_from_parent();
}
