/*
 * Moves the game from scene to scene and keeps session_ in step with what is shown. A level's
 * result event opens an end screen, whose exit reaches leave_next_frame(), then a map-mode loading
 * scene, and replace_scene() ends the old session as that scene takes over. start_level() goes the
 * other way: it ends the old session, makes a new one and builds into it behind a loading scene. A
 * leave waits in the scheduler under one key, which both end_level() and replace_scene() cancel.
 * The ways in call listen() themselves, so no separate setup step is needed.
 */
#include "UI/Scene/SceneNavigator.h"

#include "GameEx/Foundations/GameGlobals.h"
#include "GameEx/Foundations/GameObject.h"
#include "GameEx/Foundations/LevelSession.h"
#include "GameEx/SceneBuilder/SceneBuilder.h"
#include "UI/Layer/LevelInfoLayer.h"
#include "UI/Layer/LoseLayer.h"
#include "UI/Layer/ResultExit.h"
#include "UI/Layer/WeekgameWinLayer.h"
#include "UI/Layer/WinLayer.h"
#include "UI/Scene/ExternalScene.h"
#include "UI/Scene/HomeScene.h"
#include "UI/Scene/LoadingScene.h"
#include "UI/Scene/TitleScene.h"
#include "core/LayerManager.h"
#include "core/Mission_Data.h"
#include "core/Player.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"

namespace {
constexpr const char* kLeaveKey = "leave_level";
// Kept apart from kLeaveKey, so that ending a level does not cancel a start scene already asked
// for.
constexpr const char* kStartKey = "show_start_scene";
}

SceneNavigator& SceneNavigator::instance() {
    // Never destroyed: reset() ends its level while the engine is still up.
    static auto* navigator = new SceneNavigator();
    return *navigator;
}

// May be called repeatedly: an id of 0 means not registered, so the events are added once, while
// the exit handler is simply set again. Without the checks a second listener would open a second
// result screen for the same level.
void SceneNavigator::listen() {
    auto& events = engine::Director::instance().event_dispatcher();
    if (!result_listener_)
        result_listener_ = events.add_custom_listener(kLevelResultEvent, [this](engine::EventCustom& e) {
            engine::logf("level result: %s, score %d, %d stars", e.data["result"].to_string().c_str(),
                         static_cast<int>(e.data["score"].to_number()), static_cast<int>(e.data["stars"].to_number()));
            open_result_screen(e.data["result"].to_string(), static_cast<int>(e.data["score"].to_number()),
                               static_cast<int>(e.data["stars"].to_number()));
        });
    // Again opens the level's information screen over the finished level, whose close leads to
    // the hub; the others end the level, and next opens the next level's screen on its map.
    ResultExit::set_handler([this](ResultExit::Where where) {
        // The session is kept while the information screen is open; a level started from there
        // ends it in start_level(), and closing the screen leaves for the hub.
        if (where == ResultExit::Where::Again) {
            auto info = LevelInfoLayer::create();
            info->set_close_callback([this] {
                LayerManager::getInstance().clear_layer();
                leave_next_frame();
            });
            LayerManager::getInstance().add_layer_to_scene(info.get());
            return;
        }
        LayerManager::getInstance().clear_layer();
        leave_next_frame(where == ResultExit::Where::NextLevel ? After::NextLevel : After::Hub);
    });
    if (!leave_listener_)
        leave_listener_ = events.add_custom_listener(kLeaveLevelEvent, [this](engine::EventCustom&) { leave_next_frame(); });
}

// A won level opens the win screen, a lost one the lose screen, over the finished level.
void SceneNavigator::open_result_screen(const std::string& result, int score, int stars) {
    GameObject* level = GameGlobals::get().Scene.get();
    // A weekly run has its own end screen whatever the result says. Its conch count is read from
    // the level object, so this must run while the session is still held.
    if (level && level->get("is_tournament").truthy()) {
        auto end = WeekgameWinLayer::create();
        end->setConchNumber(level->get("conch_collected").to_int(0));
        WeekgameWinLayer::show(end.get());
        return;
    }
    // Anything but "win" counts as lost, and the lose screen gets the stars but no score.
    if (result == "win") {
        auto win = WinLayer::create();
        win->set_game_score(score);
        win->setStarGoal(stars);
        LayerManager::getInstance().add_layer_to_scene(win.get());
    } else {
        auto lose = LoseLayer::create();
        lose->setStarGoal(stars);
        LayerManager::getInstance().add_layer_to_scene(lose.get());
    }
}

void SceneNavigator::show_first_scene() {
    listen();
    engine::Director::instance().run_with_scene(HomeScene::create().get());
}

void SceneNavigator::show_start_scene() {
    // The start scene is created when the callback fires, not here, so nothing of it is built
    // inside the caller's callback.
    engine::Director::instance().scheduler().schedule(this, kStartKey, [this](double) {
        replace_scene(HomeScene::create().get());
    }, 0, 0);
}

void SceneNavigator::show_title() {
    listen();
    engine::Director::instance().run_with_scene(TitleScene::create().get());
}

void SceneNavigator::show_hub(bool next_level) {
    listen();
    auto loading = LoadingScene::create(LoadingScene::MAP);
    loading->load_extern_scene_resource();
    // Set after the load was asked for, which works because the load waits for its delay and reads
    // the callback only at the end. Player data is read when the callback runs, so it reflects
    // what the finished level changed.
    loading->set_load_finish_callback([next_level] {
        auto hub = ExternalScene::create();
        LayerManager::getInstance().clear_layer();
        Player& player = Player::getInstance();
        // Without next_level this is 0, so no section record is fetched and the hub opens on the
        // current section's map. A next level whose section has no record yet ends up there too.
        const int next = next_level ? player.get_player_next_level() : 0;
        const engine::Value row = Mission_Data::getInstance().get_mission_info_by_level(next);
        const int section = row.is_table() ? row.get("mission_section").to_int() : 0;
        const engine::Value record = next > 0 ? player.get_player_section_info_by_id(section) : engine::Value();
        // A section just opened is walked into through its unlock on the world map.
        if (!record.is_table()) hub->add_map(player.get_player_current_section());
        else if (record.get("is_animation").truthy()) hub->move_and_enter_section_map(section, next);
        else hub->switch_to_level_info(section, next);
        hub->play_bg_music();
        engine::Director::instance().replace_scene(hub.get());
    });
    replace_scene(loading.get());
}

// One is added to the level so that level 0 also moves the seed: level 0 adds the constant once,
// level 4 five times. The arithmetic is unsigned, so overflow wraps as intended.
int64_t SceneNavigator::seed_for_level(uint64_t replay_seed, int level) {
    // splitmix64 of the pair: neighbouring levels get unrelated seeds.
    uint64_t z = replay_seed + 0x9e3779b97f4a7c15ULL * (static_cast<uint64_t>(static_cast<int64_t>(level)) + 1);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    // The last shift clears the top bit, so the seed is never negative.
    return static_cast<int64_t>((z ^ (z >> 31)) >> 1);
}

bool SceneNavigator::start_level(const LevelStartRecord& given, std::string& error, const std::string& program_folder,
                                 LoadingScene* loading) {
    listen();
    end_level();
    LevelStartRecord record = given;
    // The record's own seed wins, then the one derived from the replay seed; with neither, the
    // field stays empty for the build.
    if (!record.random_seed && replay_seed_) record.random_seed = seed_for_level(*replay_seed_, record.level);
    session_ = std::make_unique<LevelSession>();
    // Must come before the build, which is to find its programs in this folder first.
    if (!program_folder.empty()) session_->put_program_folder_first(program_folder);
    auto& director = engine::Director::instance();
    // The temporary from create() lives to the end of this statement, long enough for shown to
    // take its own hold on the scene.
    engine::Ptr<LoadingScene> shown(loading ? loading : LoadingScene::create(LoadingScene::LEVEL).get());
    // A LoadingScene that passes itself is usually running already, so no switch is made and its
    // layers stay.
    if (director.running_scene() != shown.get()) {
        LayerManager::getInstance().clear_layer();
        director.run_with_scene(shown.get());
    }
    try {
        if (!record.board.empty() || record.weekly_run) SceneBuilder::build_tournament(record);
        else SceneBuilder::build(record);
    } catch (const std::exception& e) {
        // The message is copied out before the session goes. The loading scene is still up
        // afterwards, and the caller must show something else, as LoadingScene::start_level() does
        // with the hub.
        error = e.what();
        end_level();
        return false;
    }
    return true;
}

void SceneNavigator::end_level() {
    // A leave still waiting belongs to the level that ends here; left in place, it would fire next
    // frame and throw out a level started in the meantime.
    engine::Director::instance().scheduler().unschedule(this, kLeaveKey);
    session_.reset();
}

void SceneNavigator::show_weekly_hub() {
    listen();
    // With no level there is no last frame to finish, so the hub opens at once.
    if (session_) leave_next_frame(After::WeeklyHub);
    else open_weekly_hub();
}

void SceneNavigator::open_weekly_hub() {
    auto loading = LoadingScene::create(LoadingScene::MAP);
    loading->load_extern_scene_resource();
    loading->set_load_finish_callback([] {
        auto hub = ExternalScene::create();
        LayerManager::getInstance().clear_layer();
        hub->play_bg_music();
        hub->move_section_map();
        hub->add_WeeklyChallengeLayer();
        engine::Director::instance().replace_scene(hub.get());
    });
    replace_scene(loading.get());
}

// The level's last frame is drawn whole: it ends at the start of the next frame, just before
// the scene that follows it runs.
void SceneNavigator::replace_scene(engine::Scene* scene) {
    auto& director = engine::Director::instance();
    // This switch overrides a leave that is still waiting, which would otherwise bring up a second
    // loading scene.
    director.scheduler().unschedule(this, kLeaveKey);
    LayerManager::getInstance().clear_layer();
    director.run_with_scene(scene);
    if (!session_) return;
    // The posted call may run after another level has started. It compares the linked session with
    // the current one and ends it only if they are the same, so a newer session is left alone.
    std::weak_ptr<LevelSession*> link = session_->link();
    director.post([this, link] {
        const auto level = link.lock();
        if (level && *level && *level == session_.get()) end_level();
    });
}

void SceneNavigator::leave_next_frame(After after) {
    // With no level there is nothing to leave, so a late or repeated request does nothing.
    if (!session_) return;
    engine::Director::instance().scheduler().schedule(this, kLeaveKey, [this, after](double) {
        if (after == After::WeeklyHub) open_weekly_hub();
        else show_hub(after == After::NextLevel);
    }, 0, 0);
}

void SceneNavigator::reset() {
    // Also cancels a waiting leave, so none fires after the listeners are gone.
    end_level();
    auto& events = engine::Director::instance().event_dispatcher();
    events.remove_listener(result_listener_);
    events.remove_listener(leave_listener_);
    ResultExit::set_handler(nullptr);
    // Zero ids let the next listen() register again; with the old ids kept, level results would go
    // unheard.
    result_listener_ = leave_listener_ = 0;
    replay_seed_.reset();
}
