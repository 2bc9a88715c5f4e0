#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "UI/Scene/ExternalScene.h"
#include "UI/Scene/HomeScene.h"
#include "core/AccountManager.h"
#include "core/RPC.h"
#include "core/TutorialManager.h"
#include "main/LevelRunner.h"
#include "main/UiInspector.h"
#include "engine/network/HttpClient.h"
#include "engine/events/EventRouter.h"
#include "engine/render/SdlBackend.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TextureCache.h"
#include "support/LoopbackServer.h"
#include "support/SdlInput.h"
#include "support/TestEnv.h"

// The X libraries keep caches for the life of the process, and SDL unloads them before the leak
// check, so their blocks cannot even be named: this binary checks memory errors, not leaks.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

using namespace engine;

namespace {

// An X server without a screen, on a display number it picks itself; stopped with the object.
class VirtualDisplay {
public:
    VirtualDisplay() {
        int fds[2];
        if (::pipe(fds) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                     static_cast<char*>(nullptr));
            _exit(127);
        }
        ::close(fds[1]);
        // Xvfb writes its display number once it takes connections; a guard, not a wait.
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        char c = 0;
        while (::poll(&p, 1, 20000) == 1 && ::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        ::close(fds[0]);
        if (!number.empty()) name_ = ":" + number;
    }
    ~VirtualDisplay() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    const std::string& name() const { return name_; }

private:
    pid_t pid_ = -1;
    std::string name_;
};

// Sets an environment variable for one test, restoring it afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_) ::setenv(name_.c_str(), old_->c_str(), 1);
        else ::unsetenv(name_.c_str());
    }

private:
    std::string name_;
    std::optional<std::string> old_;
};

}  // namespace

class WindowOnXvfbTest : public testenv::EngineTest {};

TEST_F(WindowOnXvfbTest, ALevelPlaysInARealWindowTakesTheMouseAndSavesItsFrame) {
    VirtualDisplay display;
    ASSERT_FALSE(display.name().empty()) << "Xvfb did not start (scripts/setup-deps installs it)";
    ScopedEnv on_display("DISPLAY", display.name().c_str());
    ScopedEnv x11("SDL_VIDEODRIVER", "x11");
    Director& director = Director::instance();
    auto backend = std::make_shared<SdlBackend>("window test");
    ASSERT_STREQ(SDL_GetCurrentVideoDriver(), "x11");
    director.set_backend(backend);

    {
        LevelRunner level;
        std::string error;
        ASSERT_TRUE(level.start({FIXTURE_DIR "/maps/GameEx/Resources/Levels/level_906.json", std::nullopt, 7}, error))
            << error;
        // Pictures load on a worker: each frame waits for what it asked, until the level's start.
        for (int i = 0; i < 5000 && !level.started() && level.failure().empty(); ++i) {
            engine::TextureCache::instance().finish_reads();
            backend->poll_events();
            director.step(1.0 / 60);
        }
        ASSERT_TRUE(level.started()) << level.failure();

        // A drag across the board, through SDL's queue and the window, reaches the level's scene.
        std::vector<std::pair<char, Vec2>> seen;
        TouchListener drag;
        drag.on_began = [&](const Touch& t) { seen.push_back({'b', t.location}); return true; };
        drag.on_moved = [&](const Touch& t) { seen.push_back({'m', t.location}); };
        drag.on_ended = [&](const Touch& t) { seen.push_back({'e', t.location}); };
        director.event_dispatcher().add_touch_listener(director.running_scene(), drag);
        const Size frame = director.frame_size();
        const int x0 = int(frame.width / 4), x1 = int(frame.width * 3 / 4), y = int(frame.height * 3 / 4);
        testenv::push_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, x0, y);
        testenv::push_motion((x0 + x1) / 2, y);
        testenv::push_motion(x1, y);
        testenv::push_button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, x1, y);
        for (int i = 0; i < 120; ++i) {
            backend->poll_events();
            director.step(1.0 / 60);
        }
        ASSERT_EQ(seen.size(), 4u);
        EXPECT_EQ(seen[0].first, 'b');
        EXPECT_EQ(seen[3].first, 'e');
        EXPECT_NEAR(seen[0].second.x, backend->window_to_design(x0, y).x, 1e-9);
        EXPECT_NEAR(seen[3].second.x, backend->window_to_design(x1, y).x, 1e-9);
        EXPECT_LT(seen[0].second.y, 960) << "the lower half of the window is the lower half of the board";

        const std::string shot = data_dir_ + "window.png";
        ASSERT_TRUE(backend->save_frame(director.running_scene(), nullptr, shot));
        SDL_Surface* picture = IMG_Load(shot.c_str());
        ASSERT_NE(picture, nullptr) << IMG_GetError();
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ARGB8888, 0);
        EXPECT_EQ(rgba->w, int(frame.width));
        EXPECT_EQ(rgba->h, int(frame.height));
        std::set<Uint32> colours;
        for (int row = 0; row < rgba->h; row += 4)
            for (int col = 0; col < rgba->w; col += 4)
                colours.insert(static_cast<const Uint32*>(rgba->pixels)[row * (rgba->pitch / 4) + col]);
        EXPECT_GT(colours.size(), 8u) << "the frame shows the board, not one colour";
        SDL_FreeSurface(rgba);
        SDL_FreeSurface(picture);
    }
    director.end_scenes();
    director.set_backend(nullptr);
}

// The start scene in a window: the start button, clicked with the mouse, signs in against a
// loopback game server and the hub follows.
TEST_F(WindowOnXvfbTest, TheStartButtonClickedWithTheMouseLeadsToTheHub) {
    VirtualDisplay display;
    ASSERT_FALSE(display.name().empty()) << "Xvfb did not start (scripts/setup-deps installs it)";
    ScopedEnv on_display("DISPLAY", display.name().c_str());
    ScopedEnv x11("SDL_VIDEODRIVER", "x11");
    testenv::LoopbackServer game_server;
    game_server.start();
    RPC::get_instance().init();

    Director& director = Director::instance();
    auto backend = std::make_shared<SdlBackend>("window test");
    director.set_backend(backend);
    auto frames_until = [&](const std::function<bool()>& done) {
        for (int i = 0; i < 3000 && !done(); ++i) {
            backend->poll_events();
            engine::HttpClient::instance().wait(2);
            director.step(1.0 / 60);
        }
        return done();
    };
    // A player past the tutorial: a new one is led into level 1 instead of the hub.
    TutorialManager::get_instance().start();
    TutorialManager::get_instance().record_all_done();
    director.run_with_scene(HomeScene::create().get());
    ASSERT_TRUE(frames_until([] {
        auto* home = dynamic_cast<HomeScene*>(Director::instance().running_scene());
        return home && home->buttons_shown();
    }));
    auto button = UiInspector::find("button_guest");
    ASSERT_TRUE(button);
    // The window pixel over the button's centre (the window maps to the design linearly).
    const Vec2 o = backend->window_to_design(0, 0), d = backend->window_to_design(100, 100);
    const int x = int((button->centre.x - o.x) * 100 / (d.x - o.x));
    const int y = int((button->centre.y - o.y) * 100 / (d.y - o.y));
    testenv::push_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, x, y);
    testenv::push_button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, x, y);
    EXPECT_TRUE(frames_until([] { return dynamic_cast<ExternalScene*>(Director::instance().running_scene()) != nullptr; }))
        << UiInspector::names_on_screen();

    AccountManager::getInstance().load_driver(nullptr);
    RPC::get_instance().set_endpoint(std::nullopt);
    director.end_scenes();
    director.set_backend(nullptr);
}

// A whole session, from the start scene through the hub into level 1 and its winning links, ends
// the same in a window as headless: the loading screens take more frames in the window (paced
// steps, real reads), and the script's clock and frame count stand still through them.
TEST_F(WindowOnXvfbTest, ASessionScriptEndsInTheWindowAsItDoesHeadless) {
    VirtualDisplay display;
    ASSERT_FALSE(display.name().empty()) << "Xvfb did not start (scripts/setup-deps installs it)";
    // stdout of the run and its exit status; the X libraries' blocks cannot pass a leak check.
    auto play = [&](const std::string& mode, const std::string& env, const std::string& flags) {
        const std::string dir = data_dir_ + mode;
        const std::string profile = std::string(MAKE_PROFILE) + " --data-dir " + dir + " --tutorial-done >/dev/null 2>&1";
        EXPECT_EQ(std::system(profile.c_str()), 0) << mode;
        const std::string run = "env SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 " + env + " " GAME_APP " " + flags +
                                " --data-dir " + dir + " --now 1790000000 --seed 5 --touches " FIXTURE_DIR
                                "/touches/session_win_level_1.txt --frames 1500 --dump-scene 2>" + dir + ".log";
        std::string out;
        FILE* pipe = ::popen(run.c_str(), "r");
        if (!pipe) return std::make_pair(out, -1);
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
        return std::make_pair(out, ::pclose(pipe));
    };
    const auto headless = play("headless", "SDL_VIDEODRIVER=dummy", "--headless");
    ASSERT_EQ(headless.second, 0) << headless.first;
    ASSERT_NE(headless.first.find("\"verdict\": \"win\""), std::string::npos) << headless.first;
    const auto window = play("window", "SDL_VIDEODRIVER=x11 DISPLAY=" + display.name(), "");
    ASSERT_EQ(window.second, 0) << window.first;
    EXPECT_EQ(window.first, headless.first);
}

// The GL renderer draws in a window made for GL, so a plain window would be hidden, destroyed and
// made again before the first frame: the window opens once, shown once, and draws with GL.
TEST_F(WindowOnXvfbTest, TheWindowIsShownOnceAndDrawsWithGl) {
    VirtualDisplay display;
    ASSERT_FALSE(display.name().empty()) << "Xvfb did not start (scripts/setup-deps installs it)";
    ScopedEnv on_display("DISPLAY", display.name().c_str());
    ScopedEnv x11("SDL_VIDEODRIVER", "x11");
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // an earlier window's closing
    SdlBackend backend("window test");
    SDL_PumpEvents();
    int shown = 0, hidden = 0;
    SDL_Window* window = nullptr;
    for (SDL_Event e; SDL_PollEvent(&e);) {
        if (e.type != SDL_WINDOWEVENT) continue;
        if (e.window.event == SDL_WINDOWEVENT_HIDDEN) ++hidden;
        if (e.window.event != SDL_WINDOWEVENT_SHOWN) continue;
        ++shown;
        window = SDL_GetWindowFromID(e.window.windowID);
    }
    EXPECT_EQ(hidden, 0);
    EXPECT_EQ(shown, 1);
    ASSERT_NE(window, nullptr);
    SDL_RendererInfo info{};
    ASSERT_EQ(SDL_GetRendererInfo(SDL_GetRenderer(window), &info), 0) << SDL_GetError();
    EXPECT_STREQ(info.name, "opengl");
}

// Without a display SDL would fall back on a driver that shows nothing: the window says so.
TEST_F(WindowOnXvfbTest, WithoutADisplayTheWindowRefusesToOpen) {
    ScopedEnv no_x("DISPLAY", nullptr);
    ScopedEnv no_wayland("WAYLAND_DISPLAY", nullptr);
    ScopedEnv any_driver("SDL_VIDEODRIVER", nullptr);
    try {
        SdlBackend backend("window test");
        ADD_FAILURE() << "a window opened on " << SDL_GetCurrentVideoDriver();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("no display"), std::string::npos) << e.what();
    }
}
