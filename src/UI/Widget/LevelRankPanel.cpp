/*
 * Runs the friends' and world rankings inside widgets that belong to the host's layout. The
 * constructor empties both lists, wires the buttons and registers the host for server answers. The
 * friends' rows are asked for after a successful upload or by a direct call, the world's when its
 * tab is first opened. Both answers end in fill, which appends one copied template row per record
 * and gives each an avatar. The callbacks hold a bare pointer to the panel, so it must stay alive
 * while the host is registered and the buttons can be pressed.
 */
#include "UI/Widget/LevelRankPanel.h"

#include <algorithm>
#include <filesystem>

#include "UI/Layer/FriendAddLayer.h"
#include "UI/Layer/ModalLayer.h"
#include "UI/Widget/ButtonWrap.h"
#include "UI/Widget/CommonUtil.h"
#include "core/AppGlobals.h"
#include "core/Head_Data.h"
#include "core/LayerManager.h"
#include "core/Player.h"
#include "core/RPC.h"
#include "core/UIHelpers.h"
#include "core/UiEffects.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"

namespace {
constexpr const char* kPanel = "node/image_rank_dia/";
constexpr const char* kMedals[] = {"images/section/friend/rank_first.png", "images/section/friend/rank_second.png",
                                   "images/section/friend/rank_third.png"};

// Finds a direct child by name; a missing one stays null, which callers handle through their
// dynamic_cast checks.
engine::Widget* child(engine::Widget* row, const char* name) {
    return static_cast<engine::Widget*>(row->child_by_name(name));
}
// The node runs the delay on itself, and the callback receives that node, so nothing has to be
// captured.
void show_after(engine::Node* node, double delay) {
    node->set_visible(false);
    std::function<void(engine::Node*)> show = [](engine::Node* n) { n->set_visible(true); };
    node->run_action(engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create(show)).get());
}
}  // namespace

LevelRankPanel::LevelRankPanel(engine::Node* host, const std::string& layout, engine::Widget* root, double reveal)
    : host_(host), layout_(layout), root_(root) {
    at("text_my_score")->set_visible(false);
    fit_my_score();
    at("panel_friends")->set_visible(true);
    at("panel_world")->set_visible(false);
    friends_ = dynamic_cast<engine::ListView*>(at("panel_friends/rank_friends"));
    world_ = dynamic_cast<engine::ListView*>(at("panel_world/rank_world"));
    // Both pointers are used unchecked from here on, so a layout with other widgets stops here.
    // Nothing has been registered yet, so the throw leaves no server target behind.
    if (!friends_ || !world_) throw std::runtime_error("layout " + layout + ": the ranking lists are not list views");
    for (engine::ListView* l : {friends_, world_}) {
        l->set_clip_rect(engine::Rect(0, 0, l->content_size().width, l->content_size().height));
        // The sample row goes before any filling, because fill takes a row's place from the item
        // count. new_row reads its own copy from the file, so removing this one costs nothing. The
        // name must match the layout's spelling.
        if (auto* model = l->child_by_name("panle_1")) l->remove_child(model);
        l->remove_all_items();
        show_after(l, reveal);
    }
    // The wraps are kept in members, so they live as long as the panel.
    auto wrap = [this](const std::string& path) {
        auto b = ButtonWrap::create();
        b->wrap(at(path), ButtonWrap::EASEIN);
        return b;
    };
    to_world_ = wrap("panel_friends/button_world");
    to_friends_ = wrap("panel_world/button_friends");
    invite_ = wrap("button_invite");
    to_world_->addTouchEndCallback([this] {
        UiEffects::play("Click1_Audio");
        at("panel_friends")->set_visible(false);
        at("panel_world")->set_visible(true);
        // Only the first opening asks; later presses just switch the panels and show the rows
        // already there.
        if (!world_requested_) request_world();
    });
    to_friends_->addTouchEndCallback([this] {
        UiEffects::play("Click1_Audio");
        at("panel_world")->set_visible(false);
        at("panel_friends")->set_visible(true);
    });
    invite_->addTouchEndCallback([] {
        UiEffects::play("Click1_Audio");
        LayerManager::getInstance().add_layer_to_scene(FriendAddLayer::create().get());
    });
    RPC::get_instance().register_target(host_);
}

// Ends the delivery of answers to the host, whose callbacks would otherwise use a destroyed panel.
LevelRankPanel::~LevelRankPanel() { RPC::get_instance().unregister_target(host_); }

void LevelRankPanel::fit_my_score() {
    auto* mine = dynamic_cast<engine::Text*>(at("text_my_score"));
    if (!mine) return;
    const double invite_left = at("button_invite")->bounding_box().origin.x;
    // The text grows equally to both sides of its centre, hence the doubling: with the centre at
    // 200 and the button's left edge at 320, the limit is 240. A button edge left of the centre
    // gives 0, not a negative width.
    mine->set_max_width(2 * std::max(0.0, invite_left - mine->position().x));
}

engine::Widget* LevelRankPanel::at(const std::string& path) const {
    return ModalLayer::layout_widget(root_, layout_, kPanel + path);
}

// A refused or failed upload leaves the local record as it is and the friends' list empty.
void LevelRankPanel::upload(int level, int stars, double score, std::function<void()> done) {
    // The server reads these by position, so the order is part of the call: player, level, stars,
    // score.
    engine::Value args = engine::Value::list({AppGlobals::instance().player_id(), level, stars, score});
    RPC::get_instance().call_bind("TAMO/chapter/updateChapter", args, host_,
                                  [this, done](int status, const engine::Value&, const std::string&) {
                                      if (status != RPC::RPC_CALL_SUCCESS) {
                                          engine::log("request error");
                                          return;
                                      }
                                      // done runs before the ranking is asked for, so what it
                                      // changes, such as the player's current level, is already in
                                      // place when request_friends reads it.
                                      if (done) done();
                                      request_friends();
                                  });
}

void LevelRankPanel::request_friends() {
    // The level is the player's current one, not the level given to upload.
    engine::Value args = engine::Value::list({AppGlobals::instance().player_id(), Player::getInstance().get_player_current_level()});
    RPC::get_instance().call_bind("TAMO/chapter/getfriendRanklist", args, host_,
                                  [this](int status, const engine::Value& rows, const std::string&) {
                                      if (status != RPC::RPC_CALL_SUCCESS) engine::log("request error");
                                      else fill(true, rows);
                                  });
}

void LevelRankPanel::request_world() {
    // Set before the call goes out, so pressing the tab again while the answer is pending sends no
    // second request. Two answers would put every row in the list twice, as fill appends.
    world_requested_ = true;
    engine::Value args = engine::Value::list({Player::getInstance().get_player_current_level()});
    RPC::get_instance().call_bind("TAMO/chapterMgr/getRanklist", args, host_,
                                  [this](int status, const engine::Value& rows, const std::string&) {
                                      if (status != RPC::RPC_CALL_SUCCESS) engine::log("request error");
                                      else fill(false, rows);
                                  });
}

// Rows are copies of the layout's own template, read again from the layout file.
engine::Ptr<engine::Widget> LevelRankPanel::new_row() const {
    auto copy = engine::LayoutReader::load(layout_);
    engine::Ptr<engine::Widget> row(
        ModalLayer::layout_widget(copy.root.get(), layout_, std::string(kPanel) + "panel_friends/rank_friends/panle_1"));
    // The row is held by its own reference first; detached from the copied tree, it outlives that
    // tree, which goes away on return, and is free to join a list.
    row->remove_from_parent();
    return row;
}

// Adds to what the list already holds and does not clear it. Entries that are not tables are
// skipped.
void LevelRankPanel::fill(bool friends, const engine::Value& rows) {
    if (!rows.is_table()) return;
    engine::ListView* l = list(friends);
    const std::string me = AppGlobals::instance().player_id();
    // The server's list counts from 1, so the loop includes n.
    for (int64_t i = 1, n = rows.len(); i <= n; ++i) {
        const engine::Value& data = rows.get(i);
        if (!data.is_table()) continue;
        auto row = new_row();
        l->push_back_item(row.get());
        // Taken from the list after the push, not from i, so skipped entries leave no gap: if
        // record 2 of 3 is no table, the places shown are 1 and 2.
        const int place = static_cast<int>(l->item_count());
        auto* medal = dynamic_cast<engine::ImageView*>(child(row.get(), "image_rank_num"));
        auto* number = dynamic_cast<engine::Text*>(child(row.get(), "text_rank_num"));
        // The first three places show a medal and hide the number; from 4 on it is the other way
        // round.
        if (place <= 3) {
            if (medal) medal->load_texture(kMedals[place - 1]);
            if (number) number->set_visible(false);
        } else {
            if (medal) medal->set_visible(false);
            if (number) number->set_string(std::to_string(place));
        }
        if (auto* name = dynamic_cast<engine::Text*>(child(row.get(), "text_name"))) name->set_string(data.get("name").to_string());
        const std::string score = data.get("score").to_string();
        if (auto* s = dynamic_cast<engine::Text*>(child(row.get(), "text_score"))) s->set_string(score);
        avatar(row.get(), data);
        // The player's own score comes only from their row in the friends' answer; without such a
        // row the text stays hidden.
        if (friends && data.get("guid").to_string() == me) {
            auto* mine = dynamic_cast<engine::Text*>(at("text_my_score"));
            if (mine) {
                mine->set_string(score);
                mine->set_visible(true);
            }
        }
    }
}

std::string LevelRankPanel::builtin_head(const engine::Value& sex) {
    const std::string text = sex.to_string();
    int n = -1;
    // At most two characters, all digits, so stoi can neither throw nor overflow.
    if (!text.empty() && text.size() <= 2 && text.find_first_not_of("0123456789") == std::string::npos) n = std::stoi(text);
    // The value counts from 0 and the ids from 1: "7" gives "head_08" and "15" gives "head_16",
    // while "16", "-1" or an empty text falls back to "head_01".
    if (n < 0 || n > 15) n = 0;
    char id[16];
    std::snprintf(id, sizeof id, "head_%02d", n + 1);
    return id;
}

// A social avatar when the row has one and its cached file exists; else the built-in one.
void LevelRankPanel::avatar(engine::Widget* row, const engine::Value& data) {
    auto* picture = dynamic_cast<engine::ImageView*>(child(row, "image_id"));
    if (!picture) return;
    auto builtin = [](const std::string& head) {
        return Head_Data::getInstance().get_head_info_by_id(head).get("res_key").to_string();
    };
    // Drawn first in every case, because a failed download never calls back; the row then simply
    // keeps this picture.
    picture->load_texture(builtin(builtin_head(data.get("sex"))));
    const std::string url = data.get("headUrl").is_string() ? data.get("headUrl").as_string() : "";
    if (data.get("sex").to_string() != "0" || url.empty()) return;
    const std::string guid = data.get("guid").to_string();
    // The reference keeps the row alive through the download, however the list changes meanwhile.
    engine::Ptr<engine::Widget> keep(row);
    global_create_social_head(guid, url, [keep, guid, builtin](std::optional<int>) {
        auto* p = dynamic_cast<engine::ImageView*>(child(keep.get(), "image_id"));
        // A row without a parent has left its list, so nothing is drawn on it.
        if (!p || !keep->parent()) return;
        auto path = global_social_head_path(guid);
        std::error_code ec;
        // The error code form of exists reports a failure as false instead of throwing, and the
        // built-in head is used.
        p->load_texture(path && std::filesystem::exists(*path, ec) ? *path : builtin("head_01"));
    });
}

// Takes both lists, whichever tab is showing.
void LevelRankPanel::fade_out() {
    set_list_fade_out(friends_);
    set_list_fade_out(world_);
}
