/*
 * Feeds synthetic mouse, key and window events to an SdlBackend and checks what comes out through
 * the Director: touches, back-key calls, the quit flag, and the frame and label sizes. Pushed
 * events only wait in SDL's queue until poll_events() runs, so the tests push first, poll next and
 * assert last. A call to handle() skips the queue and acts at once. The fixture's listener writes
 * the touches it receives to log_, whose order and positions the mouse tests compare.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "engine/events/EventRouter.h"
#include "engine/render/SdlBackend.h"
#include "engine/render/TextMeasure.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/ui/TextField.h"
#include "support/SdlInput.h"
#include "support/TestEnv.h"

using namespace engine;

using testenv::push_button;
using testenv::push_motion;

namespace {
// Queues a key press with no matching release. SDL_PushEvent copies the event, so the local may go
// out of scope before the poll.
void push_key(SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    SDL_PushEvent(&e);
}
}  // namespace

// The window backend on SDL's dummy video driver: a real window object with no display.
class RenderWindowTest : public testenv::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        backend_ = std::make_unique<SdlBackend>("test");
        // Pumping first moves pending window events into the queue, where the flush can drop them.
        // Otherwise they could be handled among a test's own events at its first poll.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // the window's own start-up events
        scene_ = Scene::create();
        Director::instance().run_with_scene(scene_.get());
        TouchListener l;
        l.on_began = [this](const Touch& t) { log_.push_back({'b', t.location}); return true; };
        l.on_moved = [this](const Touch& t) { log_.push_back({'m', t.location}); };
        l.on_ended = [this](const Touch& t) { log_.push_back({'e', t.location}); };
        l.on_cancelled = [this](const Touch& t) { log_.push_back({'c', t.location}); };
        Director::instance().event_dispatcher().add_touch_listener(scene_.get(), l);
    }
    // The scene and the Director's state go before the backend they ran on. A test may already
    // have closed the backend, in which case resetting the empty pointer does nothing.
    void TearDown() override {
        scene_ = nullptr;
        Director::instance().reset();
        backend_.reset();
        EngineTest::TearDown();
    }
    // One touch callback: kind is b (began), m (moved), e (ended) or c (cancelled), and at is in
    // design coordinates.
    struct Seen {
        char kind;
        Vec2 at;
    };
    std::unique_ptr<SdlBackend> backend_;
    Ptr<Scene> scene_;
    std::vector<Seen> log_;
};

TEST_F(RenderWindowTest, WindowKeepsTheDesignAspectAndTheVisibleSize) {
    Size frame = Director::instance().frame_size();
    EXPECT_LE(frame.width, 1080);
    // The 9:16 ratio is cross-multiplied to avoid a division: 540 by 960 gives 8640 on both sides.
    EXPECT_DOUBLE_EQ(frame.width * 16, frame.height * 9);
    EXPECT_EQ(Director::instance().visible_size(), Size(1080, 1920));
    backend_->render(scene_.get(), nullptr);
}

TEST_F(RenderWindowTest, LeftMouseButtonIsTouchZeroInDesignCoordinates) {
    Size frame = Director::instance().frame_size();
    int w = int(frame.width), h = int(frame.height);
    push_motion(10, 10);  // not pressed: nothing
    push_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 10);
    push_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, w / 2, h);
    push_motion(w / 4, h / 2);
    push_button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 0, 0);
    push_motion(w / 2, h / 2);  // released: nothing
    backend_->poll_events();
    ASSERT_EQ(log_.size(), 3u);
    // One factor serves both axes because the window keeps the design aspect. With h = 960 it is
    // 2, so a click at x = 270 lands at design x 540.
    double units = 1920.0 / h;  // design units per window point
    EXPECT_EQ(log_[0].kind, 'b');
    EXPECT_NEAR(log_[0].at.x, (w / 2) * units, 1e-9);
    EXPECT_NEAR(log_[0].at.y, 0, 1e-9) << "the window's bottom edge is design y 0";
    EXPECT_EQ(log_[1].kind, 'm');
    EXPECT_NEAR(log_[1].at.x, (w / 4) * units, 1e-9);
    // Window y grows downwards and design y upwards, hence the subtraction. Writing h - h / 2
    // keeps an odd height exact: 961 gives 481, not 480.
    EXPECT_NEAR(log_[1].at.y, (h - h / 2) * units, 1e-9);
    EXPECT_EQ(log_[2].kind, 'e');
    EXPECT_NEAR(log_[2].at.x, 0, 1e-9);
    EXPECT_NEAR(log_[2].at.y, 1920, 1e-9);
}

TEST_F(RenderWindowTest, LosingFocusMidDragCancelsTheTouch) {
    push_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // The press is still queued here, so this first focus loss finds no touch to cancel. The
    // second one, after the poll, produces the 'c', and the later release then adds nothing.
    backend_->handle(e);
    backend_->poll_events();
    backend_->handle(e);
    push_button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 5, 5);
    backend_->poll_events();
    ASSERT_EQ(log_.size(), 2u);
    EXPECT_EQ(log_[0].kind, 'b');
    EXPECT_EQ(log_[1].kind, 'c');
}

// A window hidden or minimised mid-drag without the focus loses the pointer, and the button goes
// up over another window: the touch is cancelled then, so hovering once it is back links
// nothing and the next click is a touch of its own.
TEST_F(RenderWindowTest, HidingOrMinimisingMidDragCancelsTheTouch) {
    const struct {
        Uint8 away, back;
    } cases[] = {{SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN}, {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}};
    for (const auto& c : cases) {
        log_.clear();
        push_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5);
        push_motion(20, 5);
        for (Uint8 event : {c.away, c.back}) {
            SDL_Event e{};
            e.type = SDL_WINDOWEVENT;
            e.window.event = event;
            SDL_PushEvent(&e);
        }
        push_motion(40, 5);
        push_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 60, 5);
        push_button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 60, 5);
        backend_->poll_events();
        std::string kinds;
        for (const Seen& s : log_) kinds += s.kind;
        // Press, move and hide give "bmc". The return and the hover at 40 add nothing, then the
        // new click gives "be", which makes entry 3 the second press.
        EXPECT_EQ(kinds, "bmcbe") << "window event " << int(c.away);
        ASSERT_EQ(log_.size(), 5u);
        EXPECT_NEAR(log_[3].at.x, backend_->window_to_design(60, 5).x, 1e-9) << "the new press, where it was made";
    }
}

TEST_F(RenderWindowTest, EscapeAndBackspaceAreTheBackKeyAndClosingQuits) {
    int backs = 0;
    Director::instance().event_dispatcher().add_back_key_listener([&] { ++backs; }, scene_.get());
    push_key(SDLK_ESCAPE);
    push_key(SDLK_ESCAPE, true);  // held down: once
    push_key(SDLK_BACKSPACE);
    push_key(SDLK_SPACE);
    backend_->poll_events();
    // Two of the four presses count: the first Escape and the Backspace. The repeat and the space
    // do not.
    EXPECT_EQ(backs, 2);
    EXPECT_FALSE(backend_->quit_requested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    backend_->poll_events();
    EXPECT_TRUE(backend_->quit_requested());
}

// Backspace in a focused field takes its last character (a whole one) and closes nothing; the
// field's return ends the focus and Backspace is the back key again.
TEST_F(RenderWindowTest, BackspaceDeletesInAFocusedTextFieldElseItIsTheBackKey) {
    int backs = 0;
    Director::instance().event_dispatcher().add_back_key_listener([&] { ++backs; }, scene_.get());
    auto field = TextField::create();
    scene_->add_child(field.get());
    field->attach_with_ime();
    // The characters take three and four bytes in UTF-8, so deleting a single byte would leave
    // broken text.
    field->insert_text("糖😀");
    push_key(SDLK_BACKSPACE);
    backend_->poll_events();
    EXPECT_EQ(field->text(), "糖");
    EXPECT_EQ(backs, 0);
    push_key(SDLK_RETURN);
    // Both keys are handled in one poll, so Return has to release the focus before the Backspace
    // behind it is dispatched.
    push_key(SDLK_BACKSPACE);
    backend_->poll_events();
    EXPECT_FALSE(field->attached());
    EXPECT_EQ(field->text(), "糖");
    EXPECT_EQ(backs, 1);
}

TEST_F(RenderWindowTest, LabelsMeasureWithTheFontWhileTheWindowIsOpen) {
    double with_font = Label::create("iiii", 100)->content_size().width;
    // Closing the window is the only change between two identical labels, so the differing width
    // comes from the switch to the estimate.
    backend_.reset();
    double estimated = Label::create("iiii", 100)->content_size().width;
    EXPECT_DOUBLE_EQ(estimated, TextMeasure::estimate("iiii", 100).width);
    EXPECT_NE(with_font, estimated);
}
