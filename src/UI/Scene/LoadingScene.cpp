/*
 * Fills the loading layout, then drives its bar from a poll on the scheduler until another scene
 * takes over. Both kinds of load go through start_after_delay() and purge first. A level load then
 * hands this scene to SceneNavigator::start_level() and polls the session's builder, while a map
 * load counts finished picture reads and runs the finish callback. The two polls share one
 * scheduler key, so a scene is meant to carry one load.
 */
#include "UI/Scene/LoadingScene.h"

#include <cstdio>

#include "GameEx/Foundations/LevelBuilder.h"
#include "GameEx/Foundations/LevelBuilderTournament.h"
#include "GameEx/Foundations/LevelSession.h"
#include "UI/Layer/ModalLayer.h"
#include "UI/Scene/SceneNavigator.h"
#include "core/Player.h"
#include "core/ProcessRandom.h"
#include "core/ResourceManager.h"
#include "core/TalkingDataManager.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/TextureCache.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"

namespace {
constexpr const char* kBarKey = "loading_bar";
// Upper bound of the draw that fills kTipPicture; a draw of 3 gives "images/guide/guide_3.png".
// Raise it only together with the numbered pictures.
constexpr int kTipPictures = 4;

engine::Scheduler& scheduler() { return engine::Director::instance().scheduler(); }
}  // namespace

// Built on the first call and kept for the process, so callers may hold the reference. The preload
// takes both its requests and its total from here, which keeps the two in step.
const std::vector<std::string>& LoadingScene::preload_pictures() {
    static const std::vector<std::string> pictures = {
        "images/skin/quib/quib_100.png",    "images/skin/quib/quib_101.png",   "images/skin/quib/quib_102.png",
        "images/skin/rivel/rivel_100.png",  "images/skin/rivel/rivel_101.png", "images/skin/tovik/tovik_100.png",
        "images/skin/tovik/tovik_101.png",  "images/skin/tovik/tovik_102.png", "images/skin/lunet/lunet_100.png",
        "images/skin/lunet/lunet_101.png",  "images/skin/lunet/lunet_102.png", "images/skin/tamo/tamo_100.png",
        "images/skin/tamo/tamo_101.png",    "images/skin/tamo/tamo_102.png",   "images/skin/tamo/tamo_103.png",
        "images/skin/tamo/tamo_104.png",    "images/stage_map/101_0.jpg",      "images/stage_map/101_1.jpg",
        "images/stage_map/101_button_stage.png", "images/stage_map/guang.png", "images/stage_map/line.png",
        "images/stage_map/stage_dobber.png",
    };
    return pictures;
}

engine::Ptr<LoadingScene> LoadingScene::create(int loading_type) { return engine::make<LoadingScene>(loading_type); }

// Any type other than MAP gets the level layout, whose nodes differ, so each branch below looks up
// only paths of its own layout.
LoadingScene::LoadingScene(int loading_type) : loading_type_(loading_type) {
    set_name("LoadingScene");
    const std::string layout = loading_type == MAP ? "loading.csb" : "loading_0.csb";
    auto loaded = engine::LayoutReader::load(layout);
    root_ = loaded.root;
    timeline_ = loaded.timeline;
    add_child(root_.get(), 0);
    root_->set_content_size(engine::Director::instance().visible_size());
    engine::Widget::update_layout(root_.get());
    auto& random = ProcessRandom::generator();
    if (loading_type == MAP) {
        timeline_->play("tamo_move", true);
        const int tips = ResourceManager::getInstance().getTipsCount();
        // With no tips the range from 1 to 0 would be empty, so the draw is skipped and the text
        // stays as the layout has it.
        if (tips > 0) {
            auto tip = ResourceManager::getInstance().getTipsStringByKey(static_cast<int>(random.range(1, tips)));
            dynamic_cast<engine::Text&>(*ModalLayer::layout_widget(root_.get(), layout, "node/image_tips_dia/text_tips"))
                .set_string(tip.value_or(""));
        }
    } else {
        char picture[64];
        std::snprintf(picture, sizeof picture, kTipPicture, static_cast<int>(random.range(1, kTipPictures)));
        dynamic_cast<engine::ImageView&>(*ModalLayer::layout_widget(root_.get(), layout, "node/image_tips")).load_texture(picture);
    }
    // The pointer form of the cast gives null for a widget of another type. set_bar() and
    // progress() check for that, so a load can run without a bar.
    bar_ = dynamic_cast<engine::LoadingBar*>(ModalLayer::layout_widget(root_.get(), layout, "node/image_loading/loadingbar"));
    set_bar(0);
}

// The polls capture a plain this and would run on a destroyed scene if the key stayed scheduled.
LoadingScene::~LoadingScene() { scheduler().unschedule(this, kBarKey); }

double LoadingScene::progress() const { return bar_ ? bar_->percent() : 0; }

void LoadingScene::set_bar(double percent) {
    if (bar_) bar_->set_percent(percent);
}

// loading_ turns true just before the work runs, so it is still false during the delay, and
// nothing here sets it back.
void LoadingScene::start_after_delay(std::function<void()> work) {
    auto start = engine::CallFunc::create([this, work = std::move(work)] {
        loading_ = true;
        work();
    });
    run_action(engine::Sequence::create(engine::DelayTime::create(kStartDelay), start).get());
}

// The level goes first: textures it still holds are in use, and would stay in memory if the cache
// were emptied before it ended.
void LoadingScene::remove_unuse_resource() {
    auto& navigator = SceneNavigator::instance();
    if (navigator.level()) {
        engine::log("clear game scene");
        navigator.end_level();
    }
    engine::TextureCache::instance().remove_unused_textures();
    engine::logf_detail("textures in memory: %zu", engine::TextureCache::instance().texture_count());
}

// The record is captured by value because the work runs after the caller has returned.
void LoadingScene::load_game_scene_resource(const LevelStartRecord& record) {
    start_after_delay([this, record] { start_level(record); });
}

// Takes the same path as the plain load: start_level() tells a tournament board from a level by
// the record, not by the entry point.
void LoadingScene::load_game_scene_tournament_resource(const LevelStartRecord& record) {
    start_after_delay([this, record] { start_level(record); });
}

void LoadingScene::start_level(const LevelStartRecord& record) {
    remove_unuse_resource();
    // The same test by which SceneNavigator::start_level() picks its builder. Change both
    // together, or the poll reads the progress of the builder that is not at work.
    const bool board = !record.board.empty() || record.weekly_run;
    std::string error;
    if (!SceneNavigator::instance().start_level(record, error, "", this)) {
        engine::logf("the level cannot start: %s", error.c_str());
        // show_hub() brings its own map-mode loading scene. The return comes before the poll and
        // the analytics, so a failed start is not counted as an entry.
        SceneNavigator::instance().show_hub();
        return;
    }
    scheduler().schedule(this, kBarKey, [this, board](double) {
        // The session is looked up on each tick rather than captured, because it can end while
        // this scene is still there.
        auto* session = LevelSession::current();
        if (!session) return;
        set_bar(board ? session->tournament_builder().get_preload_progress() : session->builder().get_preload_progress());
    });
    if (board) return;
    Player& player = Player::getInstance();
    // Level and role come from the player, not from the record, so the caller must set the current
    // level before it starts the load.
    const int level = player.get_player_current_level();
    const std::string role = player.get_player_cur_role_id();
    auto& analytics = TalkingDataManager::getInstance();
    analytics.send("每个角色皮肤的使用次数统计", engine::Value::record({{role, player.get_player_cur_skin_id()}}));
    analytics.send("每关进入次数统计", engine::Value::record({{"进入关卡id", level}}));
    analytics.send("每关每个角色的使用次数统计", engine::Value::record({{TalkingDataManager::level_key(level), role}}));
    analytics.sendMissionInfo("begin", TalkingDataManager::level_key(level));
}

void LoadingScene::load_extern_scene_resource() {
    start_after_delay([this] {
        // Purging after the preload could drop the pictures just read, since no hub shows them
        // yet.
        remove_unuse_resource();
        start_map_preload();
    });
}

void LoadingScene::start_map_preload() {
    pictures_done_ = 0;
    // Only the scene holds the strong pointer, so the weak one expires with it, and a late read
    // then leaves the counter alone.
    std::weak_ptr<bool> alive = alive_;
    const auto& pictures = preload_pictures();
    for (const auto& path : pictures)
        engine::TextureCache::instance().add_image_async(path, [this, alive](bool) {
            // The read's result is ignored: a picture that fails still counts, so it cannot keep
            // the bar from finishing.
            if (!alive.expired()) ++pictures_done_;
        });
    scheduler().schedule(this, kBarKey, [this](double) {
        const std::size_t total = preload_pictures().size();
        if (pictures_done_ < total) {
            // Whole-number division: 11 of 22 pictures give 50, and 21 give 95, so 100 appears
            // only on the finishing tick below.
            set_bar(static_cast<double>(pictures_done_ * 100 / total));
            return;
        }
        scheduler().unschedule(this, kBarKey);
        set_bar(100);
        if (finish_callback_) {
            // The local copy keeps the function alive while it runs, even if the member goes with
            // the scene. With no callback set, the scene stays at 100.
            auto callback = finish_callback_;  // it replaces this scene
            callback();
        }
    });
}
