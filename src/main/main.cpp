#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AppOptions.h"
#include "LevelRunner.h"
#include "ProfileSession.h"
#include "StopSignals.h"
#include "TitleScene.h"
#include "core/GameKernel.h"
#include "core/RPC.h"
#include "TouchRecorder.h"
#include "TouchScript.h"
#include "GameEx/Components/Scene/GameScene.h"
#include "GameEx/Components/Scene/UIComponent.h"
#include "UI/Layer/LoseLayer.h"
#include "UI/Layer/PauseLayer.h"
#include "UI/Layer/ResultExit.h"
#include "UI/Layer/WinLayer.h"
#include "core/LayerManager.h"
#include "core/LevelPlayer.h"
#include "GameEx/Foundations/GameGlobals.h"
#include "UiDemo.h"
#include "core/MusicManager.h"
#include "core/UiEffects.h"
#include "core/UpdateInstall.h"
#include "core/UpdateManager.h"
#include "engine/base/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DirectoryLock.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/FontCache.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/render/SdlBackend.h"
#include "engine/render/SoftwareTarget.h"
#include "engine/scene/Director.h"
#include "engine/scene/TextureCache.h"

namespace {
constexpr const char* kTitle = "糖果连连看";
// The writable directory's folder under the user's data folder, and the variable naming a font.
constexpr const char* kAppFolder = "sugar-link";
constexpr const char* kFontVariable = "SUGAR_FONT";

// Names every save that could not be written; true when there was one.
bool report_failed_saves() {
    const auto failed = engine::FileUtils::failed_writes();
    for (const std::string& file : failed) std::fprintf(stderr, "game_app: could not write %s\n", file.c_str());
    return !failed.empty();
}

std::string program_path(const char* argv0) {
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(argv0) : self.string();
}
}  // namespace

int main(int argc, char** argv) {
    StopSignals::install();
    AppOptions options;
    auto parsed = options.parse(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.ok) {
        std::fprintf(stderr, "game_app: %s (see --help)\n", parsed.error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(AppOptions::usage().c_str(), stdout);
        return 0;
    }

    engine::set_log_verbose(options.verbose);

    std::error_code ec;
    std::string cwd = std::filesystem::current_path(ec).string();
    auto& files = engine::FileUtils::instance();
    if (!options.root.empty() && !engine::FileUtils::is_directory(options.root)) {
        std::fprintf(stderr, "game_app: --root %s is not a folder\n", options.root.c_str());
        return 2;
    }
    files.set_package_root(options.root.empty() ? AppOptions::default_root(program_path(argv[0]), cwd) : options.root);
    std::string why;
    if (!files.set_writable_dir(options.data_dir.empty() ? engine::FileUtils::default_writable_dir(kAppFolder)
                                                         : options.data_dir,
                                &why)) {
        std::fprintf(stderr, "game_app: the data folder %s %s\n", files.writable_dir().c_str(), why.c_str());
        return 2;
    }
    // One game at a time on a data folder, held until the process ends.
    engine::DirectoryLock data_lock;
    if (!data_lock.acquire(files.writable_dir(), why)) {
        std::fprintf(stderr, "game_app: the data folder %s %s\n", files.writable_dir().c_str(), why.c_str());
        return 1;
    }
    engine::FontCache::instance().set_font_variable(kFontVariable);

    // An install that a stop cut short is finished before anything is looked up there.
    UpdateInstall::finish_pending(files.writable_dir());
    if (!options.update_key.empty()) {
        auto text = engine::FileUtils::read_file(options.update_key);
        auto key = text ? UpdateKeys::public_key_from_hex(*text) : std::nullopt;
        if (!key) {
            std::fprintf(stderr, "game_app: --update-key %s holds no public key\n", options.update_key.c_str());
            return 2;
        }
        UpdateManager::get_instance().set_public_key(*key);
    }

    auto& director = engine::Director::instance();
    director.set_animation_interval(1.0 / 60);
    // The UI kit's clicks sound through the music manager and its effect switch.
    UiEffects::set_player([](const std::string& key, const std::string& path) {
        MusicManager::play_effect(path.empty() ? key : path);
    });
    if (options.now) {
        const double start = static_cast<double>(*options.now);
        engine::Clock::instance().set_source([start, &director] { return start + director.total_time(); });
    }
    RPC::get_instance().set_endpoint(options.server.empty() ? std::nullopt : std::optional<std::string>(options.server));
    RPC::get_instance().init();
    std::string sign_in_error;
    if (!ProfileSession::sign_in(options.player_id, sign_in_error)) {
        std::fprintf(stderr, "game_app: %s\n", sign_in_error.c_str());
        return 2;
    }
    LevelPlayer::get().use_profile();
    if (options.profile) {
        // The first tick credits the energy earned while the game was closed.
        GameKernel::getInstance().update_power_time();
        std::printf("%s\n", ProfileSession::profile_json().c_str());
        return report_failed_saves() ? 1 : 0;
    }
    try {
        if (options.windowless()) {
            // Nobody listens to a windowless run: sound plays to nothing instead of asking the
            // sound system for a card (which prints its own errors on machines without one).
            setenv("SDL_AUDIODRIVER", "dummy", 0);
            director.set_backend(std::make_shared<engine::HeadlessBackend>());
        }
        else director.set_backend(std::make_shared<engine::SdlBackend>(kTitle));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "game_app: %s (try --headless)\n", e.what());
        return 1;
    }

    if ((!options.touches.empty() || !options.record_touches.empty()) && !options.plays_level()) {
        std::fprintf(stderr, "game_app: --touches and --record-touches need --map or --level\n");
        return 2;
    }
    std::optional<TouchScript> script;
    if (!options.touches.empty()) {
        std::string error;
        script = TouchScript::read(options.touches, error);
        if (!script) {
            std::fprintf(stderr, "game_app: %s\n", error.c_str());
            return 1;
        }
    }

    std::unique_ptr<LevelRunner> level;
    // The level's end and a leave from the pause dialog both come back to the title card.
    engine::Ptr<TitleScene> after_level;
    auto back_to_title = [&] {
        if (options.windowless() || after_level) return;
        after_level = TitleScene::create();
        director.replace_scene(after_level.get());
    };
    // A won level opens the win screen, a lost one the lose screen; both lead back from there.
    UIComponent::set_result_handler([&](const std::string& result, int score, int stars) {
        engine::logf("level result: %s, score %d, %d stars", result.c_str(), score, stars);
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
    });
    ResultExit::set_handler([&](ResultExit::Where where) {
        if (where != ResultExit::Where::Hub) engine::log("LevelInfoLayer is not available yet");
        LayerManager::getInstance().clear_layer();
        back_to_title();
    });
    PauseLayer::set_leave_handler(back_to_title);
    if (options.plays_level()) {
        level = std::make_unique<LevelRunner>();
        std::string error;
        if (!level->start({options.map, options.level, options.seed, options.role, options.role_level, options.items}, error)) {
            std::fprintf(stderr, "game_app: %s\n", error.c_str());
            return 1;
        }
    } else {
        auto title = TitleScene::create();
        director.run_with_scene(title.get());
        if (!options.ui_demo.empty()) UiDemo::open(options.ui_demo, title.get());
    }

    // A level's frames count from its start, so a seeded run is the same however long loading
    // took; pictures load on a worker, so the wait is in real time.
    constexpr auto kStartWait = std::chrono::seconds(30);
    const auto wait_until = std::chrono::steady_clock::now() + kStartWait;
    long counted = 0;
    int rc = 0;
    int stop_key = 0;
    const auto limit = options.frame_limit();
    // The level's clock: frames done since its start.
    auto level_time = [&] { return counted * director.animation_interval(); };
    std::unique_ptr<TouchRecorder> recorder;
    if (!options.record_touches.empty()) recorder = std::make_unique<TouchRecorder>(level_time);
    bool attached = false;
    director.scheduler().schedule_update(&stop_key, 0, [&](double) {
        if (StopSignals::requested()) {
            director.end();
            return;
        }
        if (level && !level->started()) {
            if (!level->failure().empty()) {
                std::fprintf(stderr, "game_app: %s\n", level->failure().c_str());
                rc = 1;
                director.end();
            } else if (std::chrono::steady_clock::now() > wait_until) {
                std::fprintf(stderr, "game_app: %s: the level did not start within %lld s\n", level->map_path().c_str(),
                             static_cast<long long>(kStartWait.count()));
                rc = 1;
                director.end();
            } else if (options.windowless()) {
                engine::TextureCache::instance().finish_reads();  // wait for the worker, not the clock
            }
            return;
        }
        if (level && !attached) {
            attached = true;
            if (recorder)
                if (auto* scene = dynamic_cast<GameScene*>(GameGlobals::get().Scene.get()))
                    recorder->attach(scene->engine_scene());
        }
        if (script) script->feed(level_time());
        if (limit && ++counted >= *limit) director.end();
    });
    director.main_loop();

    if (options.dump_scene) std::printf("%s\n", level ? level->dump_scene(options.dump_board).c_str() : "null");
    else if (options.dump_board) std::printf("%s\n", level ? level->dump_board().c_str() : "[]");
    if (!options.screenshot.empty()) {
        if (engine::save_frame(director.running_scene(), options.screenshot)) {
            std::printf("saved %s\n", options.screenshot.c_str());
        } else {
            std::fprintf(stderr, "game_app: could not save %s\n", options.screenshot.c_str());
            rc = 1;
        }
    }
    if (recorder && !recorder->save(options.record_touches)) rc = 1;  // named with the failed saves below
    director.scheduler().unschedule_update(&stop_key);
    director.end_scenes();
    director.set_backend(nullptr);
    if (report_failed_saves() && rc == 0) rc = 1;
    if (StopSignals::requested() && rc == 0) rc = 128 + StopSignals::requested();
    return rc;
}
