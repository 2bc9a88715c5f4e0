/*
 * Feeds synthetic SDL mouse events through the real backend and checks both ends of the path: the
 * link in the scene and the touches a recorder collects. Points start in design units, become
 * window pixels for the event, and are expected back in design units in the recording. The backend
 * must exist before any event is pushed.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <memory>

#include "engine/render/SdlBackend.h"
#include "engine/scene/Director.h"
#include "main/TouchRecorder.h"
#include "support/SceneTest.h"

using engine::Vec2;

namespace {

// The link played with the mouse in a window (SDL's dummy video driver), and the session's
// touches written as a script.
class LinkWindowTest : public testenv::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        backend_ = std::make_unique<engine::SdlBackend>("link");
        SDL_PumpEvents();
        // Drops what opening the window queued, so the first poll sees only the test's own events.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        // The scene goes down while the backend still exists.
        SceneTest::TearDown();
        backend_.reset();
    }
    // The window point that lands on a design point.
    SDL_Point window_point(const Vec2& design) const {
        const double h = engine::Director::instance().frame_size().height;
        const double units = 1920.0 / h;
        // Design y grows upward and window y downward, hence the flip. With a frame 960 high,
        // units is 2 and (300, 600) becomes (150, 660).
        return {static_cast<int>(std::lround(design.x / units)), static_cast<int>(std::lround(h - design.y / units))};
    }
    void mouse(Uint32 type, const Vec2& at) {
        const SDL_Point p = window_point(at);
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = p.x;
            e.motion.y = p.y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.x = p.x;
            e.button.y = p.y;
        }
        SDL_PushEvent(&e);
        // Polled at once, so each event takes effect before the next is pushed.
        backend_->poll_events();
    }
    std::unique_ptr<engine::SdlBackend> backend_;
};

TEST_F(LinkWindowTest, AMouseDragLinksRemovesAndIsRecordedAsATouchScript) {
    auto reds = row("red", {300, 600}, 3);
    TouchRecorder recorder([] { return engine::Director::instance().total_time(); });
    recorder.attach(scene->engine_scene());
    mouse(SDL_MOUSEBUTTONDOWN, reds[0]->position());
    for (int x = 330; x <= 540; x += 30) mouse(SDL_MOUSEMOTION, {static_cast<double>(x), 600});
    EXPECT_EQ(link().size(), 3u);
    mouse(SDL_MOUSEBUTTONUP, reds[2]->position());
    step_frames(40, 0.02);
    for (GameObject* r : reds) EXPECT_FALSE(scene->is_registered(r));

    const auto& touches = recorder.script().touches();
    // A press, at least one move and a release; how many moves are kept stays open.
    ASSERT_GE(touches.size(), 3u);
    EXPECT_EQ(touches.front().kind, TouchScript::Kind::Down);
    EXPECT_EQ(touches.back().kind, TouchScript::Kind::Up);
    // Rounding to a whole pixel can shift the point by half of units.
    EXPECT_NEAR(touches.front().location.x, 300, 2) << "in screen design units";
}

}  // namespace
