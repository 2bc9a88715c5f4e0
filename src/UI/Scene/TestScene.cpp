/*
 * Builds a test screen in code, without a layout file, whose buttons act straight on the player's
 * data and the game's managers. level_number_ is the state they share: the step buttons change it,
 * and the level, unlock and dialog buttons read it when pressed. Levels and weekly boards leave
 * through show_loading(), which hands a start record to a level-mode LoadingScene. Closing goes
 * directly to a new hub.
 */
#include "UI/Scene/TestScene.h"

#include <exception>

#include "GameEx/Foundations/RandomGenerator.h"
#include "GameEx/Foundations/TournamentProgresser.h"
#include "GameEx/Foundations/Utils/SafeRequire.h"
#include "UI/Layer/DialogLayer.h"
#include "UI/Layer/CaptureScreenLayer.h"
#include "UI/Scene/ExternalScene.h"
#include "UI/Scene/LoadingScene.h"
#include "UI/Widget/ButtonWrap.h"
#include "core/Book_Data.h"
#include "core/DialogManager.h"
#include "core/GameKernel.h"
#include "core/LayerManager.h"
#include "core/Mission_Data.h"
#include "core/Player.h"
#include "core/ProcessRandom.h"
#include "core/RemoteArchiveManager.h"
#include "core/ResourceManager.h"
#include "core/Role_Data.h"
#include "core/Skill_Data.h"
#include "core/TalkingDataManager.h"
#include "core/TutorialManager.h"
#include "core/UiEffects.h"
#include "engine/base/Log.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace {
constexpr const char* kClick = "Click1_Audio";

// A missing string shows its own key, such as "TestScene_1", so a gap in the text table is visible
// on the button.
std::string text(const std::string& key) { return ResourceManager::getInstance().getTextStringByKey(key).value_or(key); }

// Follows the current role to its skill row and reads the numbers for the player's skill level. A
// role without a skill row, or with a skill level below 1, gets a default RoleSkill.
LevelStartRecord::RoleSkill current_role_skill() {
    Player& player = Player::getInstance();
    const std::string role = player.get_player_cur_role_id();
    const engine::Value skill = Skill_Data::getInstance().get_skill_info_by_id(
        Role_Data::getInstance().get_role_info_by_id(role).get("skill_id").to_string());
    const int level = player.get_player_skill_level(role);
    LevelStartRecord::RoleSkill out;
    if (!skill.is_table() || level < 1) return out;
    out.name = skill.get("class_name").to_string();
    // Both columns hold one entry per skill level, so level 3 reads entry 3 of each. The arguments
    // 1 and 30 are the values to fall back on when an entry has no number.
    out.change_number = skill.get("change_num").get(level).to_number(1);
    out.fill_threshold = skill.get("trigger_condition").get(level).to_number(30);
    out.skill_level = level;
    return out;
}

// The member pointer chooses between the level and the tournament load. The load is asked for
// before the scene is shown, but its work waits for the scene's start delay. This bypasses the
// navigator, so a level still held is ended by the loading scene's own purge.
void show_loading(void (LoadingScene::*load)(const LevelStartRecord&), const LevelStartRecord& record) {
    auto loading = LoadingScene::create(LoadingScene::LEVEL);
    (loading.get()->*load)(record);
    LayerManager::getInstance().clear_layer();
    engine::Director::instance().replace_scene(loading.get());
}
}  // namespace

TestScene::TestScene() {
    set_name("TestScene");
    // Horizontal places follow the visible width, while most heights are fixed numbers, so a new
    // row needs a free height of its own.
    const engine::Size s = engine::Director::instance().visible_size();
    const double cx = s.width / 2;

    auto background = engine::ImageView::create("images/background/game_bkg_3.jpg");
    background->set_color({120, 144, 156});
    background->set_content_size(s);
    background->set_position(cx, s.height / 2);
    add_child(background.get(), -1, "image_bkg");

    add_picture_button("button_close", "images/button/button_close.png", {s.width - 90, s.height - 90}, {110, 110}, "×",
                       72, [this] { close(); });
    add_test_menu("menu_clear", text("TestScene_1"), [this] { clear_data(); }, {cx, 1700});
    // Both buttons start the chosen level; this one leaves the levels below it as they are, while
    // button_enter marks them passed first.
    add_test_menu("menu_test_level", "测试关卡", [this] { start_level(false); }, {cx, 1590});
    add_picture_button("button_enter", "images/button/button_green_0.png", {cx, 1470}, {360, 110}, text("TestScene_2"),
                       40, [this] { start_level(true); });

    auto display = engine::ImageView::create("images/button/button_blue_0.png");
    display->set_color({66, 165, 245});
    display->set_content_size({260, 110});
    display->set_position(cx, 1330);
    add_child(display.get(), 1, "image_level");
    auto number = engine::Text::create("", 60);
    // Half of the plate's 260 by 110, which centres the number on it.
    number->set_position(130, 55);
    display->add_child(number.get(), 1, "text_level");
    // A plain pointer into the scene's tree: the plate holds the text, so it lasts as long as the
    // plate does. It must be set before update_level(), which uses it unchecked.
    level_text_ = number.get();
    update_level();
    add_picture_button("button_minus", "images/shop/minus.png", {cx - 230, 1330}, {110, 110}, "-1", 44,
                       [this] { step_level(-1); });
    add_picture_button("button_plus", "images/shop/plus.png", {cx + 230, 1330}, {110, 110}, "+1", 44,
                       [this] { step_level(1); });
    add_picture_button("button_open", "images/button/button_green_0.png", {cx, 1190}, {360, 110}, text("TestScene_3"),
                       40, [this] { open_levels(); });
    add_picture_button("button_minus_10", "images/shop/minus.png", {cx - 230, 1050}, {110, 110}, "-10", 40,
                       [this] { step_level(-10); });
    add_picture_button("button_plus_10", "images/shop/plus.png", {cx + 230, 1050}, {110, 110}, "+10", 40,
                       [this] { step_level(10); });

    // Two columns below the level controls, read left to right, row by row.
    const double left = s.width * 0.28, right = s.width * 0.72;
    // Some callbacks below capture this reference. It names the Player singleton, not a local
    // object, so it still holds after the constructor has returned.
    Player& player = Player::getInstance();
    add_test_menu("menu_tutorial", text("TestScene_4"), [] {
        TutorialManager::get_instance().reset();
        TutorialManager::get_instance().start();
    }, {left, 900});
    add_test_menu("menu_capture", "截图", [this] { show_capture_tools(); }, {right, 900});
    add_test_menu("menu_grant", "获取金币钻石", [this] { grant_currency(); }, {left, 770});
    add_test_menu("menu_cards", text("TestScene_9"), [this] { unlock_cards(); }, {right, 770});
    add_test_menu("menu_roles", text("TestScene_6"), [&player] { player.unlock_all_player_role(); }, {left, 640});
    add_test_menu("menu_dialog_start", "开始对话", [this] { play_dialogs("LEVEL_START"); }, {right, 640});
    add_test_menu("menu_skins", text("TestScene_7"), [&player] { player.unlock_all_player_skin(); }, {left, 510});
    add_test_menu("menu_dialog_finish", "结束对话", [this] { play_dialogs("LEVEL_FINISH"); }, {right, 510});
    add_test_menu("menu_levels", text("TestScene_8"), [&player] { player.unlock_all_player_mission(); }, {left, 380});
    add_test_menu("menu_weekly", "周赛模式", [this] { start_weekly_board(); }, {right, 380});
}

// Straight from the trigger list, past the dialog manager: nothing is recorded as played.
void TestScene::play_dialogs(const std::string& type) {
    const engine::Value triggers = DialogManager::triggers_of(SAFE_REQUIRE(DialogManager::kListModule));
    // Trigger lists count from 1, so the loop runs up to and including len().
    for (int i = 1; i <= triggers.len(); ++i) {
        const engine::Value condition = triggers[i]["toggle_condition"];
        // Both parts must match: with level 5 chosen, "LEVEL_START" plays only triggers of that
        // type whose constraint is 5. Several matches each add a dialog at the same z-order.
        if (condition["type"] != engine::Value(type) || condition["constraint"] != engine::Value(level_number_)) continue;
        auto dialog = DialogLayer::create();
        dialog->init_with_config(DialogManager::script_of(triggers[i]));
        dialog->start();
        add_child(dialog.get(), kDialogZOrder);
    }
}

void TestScene::open() {
    auto scene = create();
    LayerManager::getInstance().clear_layer();
    engine::Director::instance().replace_scene(scene.get());
}

// The returned text is held by the scene, so callers must not keep it beyond the scene's life. An
// empty callback is allowed and leaves just the click sound.
engine::Text* TestScene::add_test_menu(const std::string& name, const std::string& label, std::function<void()> callback,
                                       engine::Vec2 pos, double text_size) {
    auto item = engine::Text::create(label, text_size);
    item->set_color({255, 255, 255});
    item->set_position(pos);
    item->set_touch_enabled(true);
    item->set_touch_callback([callback](engine::Widget*, engine::Widget::TouchEvent e) {
        // Touch events other than Ended are dropped; otherwise one tap would run the callback more
        // than once.
        if (e != engine::Widget::TouchEvent::Ended) return;
        UiEffects::play(kClick);
        if (callback) callback();
    });
    add_child(item.get(), 1, name);
    return item.get();
}

void TestScene::add_picture_button(const std::string& name, const std::string& picture, engine::Vec2 pos,
                                   engine::Size size, const std::string& label, double label_size,
                                   std::function<void()> callback) {
    auto button = engine::ImageView::create(picture);
    // The name is more than a label: "button_close" also selects the colour here and the cancel
    // sound below, so renaming that button changes both.
    button->set_color(name == "button_close" ? engine::Color3{236, 64, 122} : engine::Color3{102, 187, 106});
    button->set_content_size(size);
    button->set_position(pos);
    button->set_touch_enabled(true);
    auto caption = engine::Text::create(label, label_size);
    caption->set_position(size.width / 2, size.height / 2);
    // The caption is a child of the picture, so it moves and scales with the button.
    button->add_child(caption.get(), 1);
    add_child(button.get(), 1, name);
    auto wrap = ButtonWrap::create();
    wrap->wrap(button.get(), ButtonWrap::EASEIN);
    const char* sound = name == "button_close" ? "Ui_Cancelitem_Audio" : kClick;
    // The callback is called unchecked, unlike in add_test_menu(), so it must not be empty. The
    // captured sound points to a string literal, which outlives the button.
    wrap->addTouchEndCallback([sound, callback] {
        UiEffects::play(sound);
        callback();
    });
}

// The seed is left unset, so the navigator can derive one from its replay seed. The board is empty
// too, which makes this an ordinary level until a caller names a board.
LevelStartRecord TestScene::start_record(int level) {
    LevelStartRecord record;
    record.level = level;
    record.skill = current_role_skill();
    return record;
}

void TestScene::update_level() { level_text_->set_string(std::to_string(level_number_)); }

// The number has no limits here and may go below 1 or past the last level: from 5, "-10" gives -5.
// Code that uses it must check it, as open_levels() and start_level() do.
void TestScene::step_level(int by) {
    level_number_ += by;
    update_level();
}

// The hub is built without a loading scene, so its pictures are not preloaded on this way back.
void TestScene::close() {
    auto hub = ExternalScene::create();
    LayerManager::getInstance().clear_layer();
    hub->move_section_map();
    engine::Director::instance().replace_scene(hub.get());
}

void TestScene::clear_data() {
    // The wipe comes first, so that the power and recovery time set below are written into the
    // cleared data and not wiped with the old.
    GameKernel::getInstance().clear_player_data();
    auto& store = engine::KeyValueStore::instance();
    store.set_bool("is_Unlimit_Power", false);
    store.set_bool("is_share_invite", false);
    Player& player = Player::getInstance();
    // The recovery countdown restarts at its full length and the power at its maximum, as for a
    // player who has spent none.
    player.set_player_left_cover_time(player.get_player_recover_time());
    player.set_player_power(player.get_player_max_power());
    DialogManager::get_instance().clear_progress();
    RemoteArchiveManager::getInstance().clear();
}

void TestScene::mark_levels_below() {
    Player& player = Player::getInstance();
    // The chosen level itself is left out: with 5 chosen, levels 1 to 4 are marked and 5 stays as
    // it was. At 1 or below the loop does nothing.
    for (int level = 1; level < level_number_; ++level) {
        const engine::Value row = Mission_Data::getInstance().get_mission_info_by_level(level);
        // A number without a mission row is skipped rather than ending the loop, so a gap in the
        // table does not stop the levels after it.
        if (!row.is_table()) continue;
        const std::string mission = row.get("mission_id").to_string();
        player.set_player_mission_is_pass(mission);
        player.set_player_mission_move_action(mission, false);
    }
}

void TestScene::open_levels() {
    if (level_number_ < 1) return;
    mark_levels_below();
}

void TestScene::start_level(bool mark_below) {
    const engine::Value row = Mission_Data::getInstance().get_mission_info_by_level(level_number_);
    // Checked before anything is written, so a number without a row leaves the player's data
    // untouched.
    if (!row.is_table()) return;
    Player& player = Player::getInstance();
    // Must precede show_loading(): the loading scene reads the current level from the player for
    // its analytics, not from the record.
    player.set_player_current_level(level_number_);
    player.set_player_current_section(static_cast<int>(row.get("mission_section").to_number(1)));
    if (mark_below) mark_levels_below();
    show_loading(&LoadingScene::load_game_scene_resource, start_record(level_number_));
}

void TestScene::start_weekly_board() {
    // The run's own progresser lives in the level's session, which checks each board as it
    // builds it; this one only names the first board, before any session holds the classes.
    auto random = RandomGenerator::create();
    // Each press takes a fresh seed from the process generator, so the first board can differ from
    // press to press.
    random->seed(ProcessRandom::generator().next_u32());
    TournamentProgresser progresser(random, [](const std::string&) { return true; });
    // Level 0 stands for no numbered level; the board name set below is what sends the record to
    // the tournament builder.
    LevelStartRecord record = start_record(0);
    try {
        // start() has to come before get_next_level(), which then names the first board. An
        // exception from either is logged and leaves the player's current level unchanged.
        progresser.start();
        record.board = progresser.get_next_level();
    } catch (const std::exception& e) {
        engine::logf("the weekly boards cannot start: %s", e.what());
        return;
    }
    Player::getInstance().set_player_current_level(0);
    show_loading(&LoadingScene::load_game_scene_tournament_resource, record);
}

void TestScene::grant_currency() {
    Player& player = Player::getInstance();
    player.add_player_bag_info_by_id("item_02", 9999999);
    player.add_player_bag_info_by_id("item_03", 9999);
    // Only the second grant is reported, with its own amount of 9999; the first goes into the bag
    // without an event.
    TalkingDataManager::getInstance().sendOnReward(9999, "测试场景获得");
}

// Marks the book of each row as owned, then unlocks roles and skins as well, so this one button
// also does the work of menu_roles and menu_skins.
void TestScene::unlock_cards() {
    Player& player = Player::getInstance();
    for (const engine::Value& row : Book_Data::getInstance().get_book_info_vector().as_table().sequence())
        player.set_player_book_is_get(row.get("book_id").to_string());
    player.unlock_all_player_role();
    player.unlock_all_player_skin();
}

// The temporary pointer goes at the end of the statement, and from then on the layer lives as a
// child of this scene.
void TestScene::show_capture_tools() { add_child(CaptureScreenLayer::create().get(), kCaptureZOrder); }
