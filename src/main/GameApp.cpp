#include "GameApp.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "EmbeddedServer.h"
#include "LevelRunner.h"
#include "ProcessStart.h"
#include "ProfileSession.h"
#include "StopSignals.h"
#include "TouchRecorder.h"
#include "UiDemo.h"
#include "UiInspector.h"
#include "UI/Scene/HomeScene.h"
#include "UI/Scene/LoadingScene.h"
#include "UI/Scene/SceneNavigator.h"
#include "core/AppGlobals.h"
#include "core/Game_Config.h"
#include "core/GameInit.h"
#include "core/GameKernel.h"
#include "core/LevelPlayer.h"
#include "core/MusicManager.h"
#include "core/ProcessRandom.h"
#include "core/RPC.h"
#include "core/UiEffects.h"
#include "core/UpdateInstall.h"
#include "core/UpdateKeys.h"
#include "core/UpdateManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/network/HttpClient.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DirectoryLock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SaveQueue.h"
#include "engine/render/FontCache.h"
#include "engine/render/FontLibrary.h"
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
// A level's frames count from its start, so a seeded run is the same however long loading took;
// pictures load on a worker, so the wait is in real time.
constexpr auto kStartWait = std::chrono::seconds(30);
const char kFrameKey = 0;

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

GameApp::GameApp(const AppOptions& options) : options_(options), windowless_(options.windowless()) {}

GameApp::~GameApp() = default;

void GameApp::fail(const std::string& error) {
    std::fprintf(stderr, "game_app: %s\n", error.c_str());
    rc_ = 1;
    engine::Director::instance().end();
}

std::optional<int> GameApp::set_up(const char* argv0) {
    engine::set_log_verbose(options_.verbose);
    std::error_code ec;
    const std::string cwd = std::filesystem::current_path(ec).string();
    auto& files = engine::FileUtils::instance();
    if (!options_.root.empty() && !engine::FileUtils::is_directory(options_.root)) {
        std::fprintf(stderr, "game_app: --root %s is not a folder\n", options_.root.c_str());
        return 2;
    }
    const std::string root = options_.root.empty() ? AppOptions::default_root(program_path(argv0), cwd) : options_.root;
    // Without its tables and pictures the game would show nothing or stop on its first table.
    if (!engine::FileUtils::is_directory(root + "/src") || !engine::FileUtils::is_directory(root + "/res")) {
        std::fprintf(stderr, "game_app: no game package (src/ and res/) in %s; give its folder with --root\n", root.c_str());
        return 2;
    }
    files.set_package_root(root);
    std::string why;
    if (!files.set_writable_dir(options_.data_dir.empty() ? engine::FileUtils::default_writable_dir(kAppFolder)
                                                          : options_.data_dir,
                                &why)) {
        std::fprintf(stderr, "game_app: the data folder %s %s\n", files.writable_dir().c_str(), why.c_str());
        return 2;
    }
    // One game at a time on a data folder, held until the process ends.
    if (!data_lock_.acquire(files.writable_dir(), why)) {
        std::fprintf(stderr, "game_app: the data folder %s %s\n", files.writable_dir().c_str(), why.c_str());
        return 1;
    }
    engine::FontCache::instance().set_font_variable(kFontVariable);

    ProcessStart::set_search_paths();
    // An install that a stop cut short is finished before anything is looked up there.
    UpdateInstall::finish_pending(files.writable_dir());
    // Every profile made or kept without sound defaults would lose energy or items.
    if (const std::string why = GameKernel::loaded_defaults_fault(); !why.empty()) {
        std::fprintf(stderr, "game_app: the new-player defaults cannot make a profile: %s\n", why.c_str());
        return 1;
    }
    // Developer runs (a level, a profile, a demo) read what was put in the data folder on purpose.
    if (starts_at_home()) ProcessStart::clean_first_run();
    AppGlobals::instance().set_test_mode(Game_Config::test_mode());
    if (!options_.update_key.empty()) {
        auto text = engine::FileUtils::read_file(options_.update_key);
        auto key = text ? UpdateKeys::public_key_from_hex(*text) : std::nullopt;
        if (!key) {
            std::fprintf(stderr, "game_app: --update-key %s holds no public key\n", options_.update_key.c_str());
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
    if (options_.now) {
        const double start = static_cast<double>(*options_.now);
        engine::Clock::instance().set_source([start, &director] { return start + director.total_time(); });
    }
    if (options_.seed) {
        ProcessRandom::seed_for_replay(*options_.seed);
        SceneNavigator::instance().set_replay_seed(options_.seed);
    }
    if (options_.embeds_server()) {
        std::string error;
        embedded_ = EmbeddedServer::start(files.writable_dir(), options_.updates, error);
        if (embedded_) engine::logf("game server: started inside the game at %s", embedded_->endpoint().c_str());
        else engine::logf("game server: cannot start (%s); playing offline", error.c_str());
    }
    std::optional<std::string> endpoint;
    if (!options_.server.empty()) endpoint = options_.server;
    else if (embedded_) endpoint = embedded_->endpoint();
    RPC::get_instance().set_endpoint(endpoint);
    HomeScene::set_auto_login(options_.login_platform);
    // The start scene signs in and starts the services itself, after its update check.
    if (!starts_at_home()) {
        GameInit::getInstance().load_game_module();
        GameInit::getInstance().init_game();
        std::string sign_in_error;
        if (!ProfileSession::sign_in(ProfileSession::device_player(options_.player_id), sign_in_error)) {
            std::fprintf(stderr, "game_app: %s\n", sign_in_error.c_str());
            return 2;
        }
    }
    LevelPlayer::get().use_profile();
    if (options_.profile) {
        // The first tick credits the energy earned while the game was closed.
        GameKernel::getInstance().update_power_time();
        std::printf("%s\n", ProfileSession::profile_json().c_str());
        engine::SaveQueue::flush();
        return report_failed_saves() ? 1 : 0;
    }
    return std::nullopt;
}

std::optional<int> GameApp::open_backend() {
    auto& director = engine::Director::instance();
    try {
        if (windowless_) {
            // Nobody listens to a windowless run: sound plays to nothing instead of asking the
            // sound system for a card (which prints its own errors on machines without one).
            setenv("SDL_AUDIODRIVER", "dummy", 0);
            director.set_backend(std::make_shared<engine::HeadlessBackend>());
        } else {
            director.set_backend(std::make_shared<engine::SdlBackend>(kTitle));
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "game_app: %s (try --headless)\n", e.what());
        return 1;
    }
    return std::nullopt;
}

std::optional<int> GameApp::start() {
    if (!options_.touches.empty()) {
        std::string error;
        script_ = TouchScript::read(options_.touches, error);
        if (!script_) {
            std::fprintf(stderr, "game_app: %s\n", error.c_str());
            return 1;
        }
    }
    auto& navigator = SceneNavigator::instance();
    if (options_.plays_level()) {
        start_deadline_ = std::chrono::steady_clock::now() + kStartWait;
        level_ = std::make_unique<LevelRunner>();
        std::string error;
        if (!level_->start({options_.map, options_.level, options_.seed, options_.role, options_.role_level, options_.items},
                           error)) {
            std::fprintf(stderr, "game_app: %s\n", error.c_str());
            return 1;
        }
    } else if (!options_.ui_demo.empty()) {
        navigator.show_title();
        UiDemo::open(options_.ui_demo, engine::Director::instance().running_scene());
    } else {
        navigator.show_first_scene();
    }
    if (!options_.record_touches.empty()) {
        recorder_ = std::make_unique<TouchRecorder>([this] { return script_clock(); });
        if (script_) script_->set_item_observer([this](const TouchScript::Touch& line) { recorder_->note_item(line); });
    }
    return std::nullopt;
}

bool GameApp::starts_at_home() const {
    return !options_.plays_level() && !options_.profile && options_.ui_demo.empty();
}

double GameApp::script_clock() const {
    return options_.plays_level() ? level_frames_ * engine::Director::instance().animation_interval() : script_time_;
}

bool GameApp::preloading() {
    const auto* loading = dynamic_cast<const LoadingScene*>(engine::Director::instance().running_scene());
    return loading && loading->loading();
}

void GameApp::wait_for_server() const {
    if (!windowless_) return;
    auto& http = engine::HttpClient::instance();
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(RPC::kTimeout);
    while (http.pending() > 0 && std::chrono::steady_clock::now() < until) {
        http.wait(10);
        http.poll();
    }
}

void GameApp::frame() {
    auto& director = engine::Director::instance();
    if (StopSignals::requested()) {
        director.end();
        return;
    }
    // Headless, pictures are read by the next frame whatever the machine's speed, so that the
    // loading scenes take the same frames and a recorded session replays.
    if (windowless_) engine::TextureCache::instance().finish_reads();
    if (level_ && !level_->started()) {
        if (!level_->failure().empty()) {
            fail(level_->failure());
        } else if (std::chrono::steady_clock::now() > start_deadline_) {
            fail(level_->map_path() + ": the level did not start within " + std::to_string(kStartWait.count()) + " s");
        }
        return;
    }
    wait_for_server();
    if (recorder_ && recorder_->attached_to() != director.running_scene()) recorder_->attach(director.running_scene());
    std::string error;
    if (script_ && !script_->feed(script_clock(), error)) return fail(error);
    if (preloading()) return;
    ++level_frames_;
    script_time_ += director.animation_interval();  // summed as the game's time is
    const auto limit = options_.frame_limit();
    if (limit && ++frames_ >= *limit) director.end();
}

int GameApp::finish() {
    auto& director = engine::Director::instance();
    if (options_.dump_scene)
        std::printf("%s\n", (level_ ? level_->dump_scene(options_.dump_board) : LevelRunner::dump_session_scene(options_.dump_board)).c_str());
    else if (options_.dump_board)
        std::printf("%s\n", (level_ ? level_->dump_board() : LevelRunner::dump_session_board()).c_str());
    if (options_.dump_ui) std::printf("%s\n", UiInspector::dump(script_clock()).c_str());
    if (!options_.screenshot.empty()) {
        if (engine::save_frame(director.running_scene(), options_.screenshot)) {
            // On the console, not among the dumps, which stay JSON alone.
            std::fprintf(stderr, "saved %s\n", options_.screenshot.c_str());
        } else {
            std::fprintf(stderr, "game_app: could not save %s\n", options_.screenshot.c_str());
            rc_ = 1;
        }
    }
    if (recorder_ && !recorder_->save(options_.record_touches)) rc_ = 1;  // named with the failed saves
    return rc_;
}

int GameApp::run(const char* argv0) {
    // Windowless, the sound library loads on a thread while the game reads its data and builds
    // its first scene (a profile's print plays nothing). Not beside a window: its video system
    // and GL driver load libraries too, and each load waits for any other to end.
    if (windowless_ && !options_.profile) engine::AudioEngine::load_ahead();
    // In a window the first scene measures its texts as it is built. The font library is far
    // smaller than the sound one and loads while SDL starts its video system, which loads none,
    // so it is there before the GL driver's load begins.
    if (!windowless_ && !options_.profile) engine::FontLibrary::open_ahead();
    if (auto rc = set_up(argv0)) return *rc;
    if (auto rc = open_backend()) return *rc;
    auto& director = engine::Director::instance();
    if (auto rc = start()) {
        SceneNavigator::instance().reset();
        director.set_backend(nullptr);
        return *rc;
    }
    director.scheduler().schedule_update(&kFrameKey, 0, [this](double) { frame(); });
    director.main_loop();
    int rc = finish();
    director.scheduler().unschedule_update(&kFrameKey);
    recorder_.reset();
    // The window closing ends the level's session before anything else goes.
    SceneNavigator::instance().reset();
    level_.reset();
    director.end_scenes();
    director.set_backend(nullptr);
    engine::SaveQueue::flush();  // the worker's writes land, failed ones are tried again, before they are named
    if (report_failed_saves() && rc == 0) rc = 1;
    if (StopSignals::requested() && rc == 0) rc = 128 + StopSignals::requested();
    return rc;
}
