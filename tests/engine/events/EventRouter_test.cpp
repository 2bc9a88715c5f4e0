/*
 * Drives the event router through touches, the back key and named custom events. The touch tests
 * hang listeners on nodes of a running scene and let the callbacks append to one log, so a single
 * comparison shows who was called and in what order. A touch keeps its id from began to ended or
 * cancelled, and the node tree decides who is asked first. The custom event tests use a router of
 * their own without a scene and look at listeners that change it in the middle of a delivery.
 */
#include "engine/events/EventRouter.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "support/TestEnv.h"

using namespace engine;

class TouchDispatchTest : public testenv::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene_ = Scene::create();
        // Listeners on nodes off the stage hear nothing, so the scene runs before a test adds
        // nodes to it.
        Director::instance().run_with_scene(scene_.get());
    }

    EventRouter& events() { return Director::instance().event_dispatcher(); }

    // A node under parent at z with a listener that records every phase under the node's name.
    Node* add(Node* parent, const std::string& name, int z, bool claims = true, bool swallow = false) {
        auto n = Node::create();
        n->set_name(name);
        parent->add_child(n.get(), z);
        listen(n.get(), claims, swallow);
        // The parent holds the only lasting reference, so the pointer is good until the node
        // leaves the tree.
        return n.get();
    }

    EventRouter::ListenerId listen(Node* n, bool claims, bool swallow) {
        TouchListener l;
        // The callbacks copy the name, so it must be set before listen() is called, and a log line
        // never needs the node itself.
        std::string name = n->name();
        l.on_began = [this, name, claims](const Touch&) {
            seen_.push_back(name + " began");
            // The answer is the claim: a listener that returns false gets no moves and no end for
            // this touch.
            return claims;
        };
        l.on_moved = [this, name](const Touch& t) {
            seen_.push_back(name + " moved " + std::to_string(int(t.location.x)));
        };
        l.on_ended = [this, name](const Touch&) { seen_.push_back(name + " ended"); };
        l.on_cancelled = [this, name](const Touch&) { seen_.push_back(name + " cancelled"); };
        l.swallow = swallow;
        return events().add_touch_listener(n, std::move(l));
    }

    // One whole touch with id 0, pressed at x = 10, then moved to and lifted at x = 20, hence
    // "moved 20" in the logs.
    void tap() {
        events().touch_began(0, {10, 10});
        events().touch_moved(0, {20, 10});
        events().touch_ended(0, {20, 10});
    }

    Ptr<Scene> scene_;
    std::vector<std::string> seen_;
};

// Of two overlapping listeners, the top one is asked first; what it answers decides who else
// hears the touch, and only claimers hear its moves and end.
TEST_F(TouchDispatchTest, TopListenerDecidesWhoElseHearsTheTouch) {
    struct Row {
        bool top_claims, top_swallows;
        std::vector<std::string> seen;
    };
    // Swallowing counts only together with a claim: in the third row the top listener swallows but
    // declines, and the bottom one hears everything. A claim without swallowing, as in the first
    // row, leaves both listening.
    const std::vector<Row> rows = {
        {true, false, {"top began", "bottom began", "top moved 20", "bottom moved 20", "top ended", "bottom ended"}},
        {true, true, {"top began", "top moved 20", "top ended"}},
        {false, true, {"top began", "bottom began", "bottom moved 20", "bottom ended"}},
        {false, false, {"top began", "bottom began", "bottom moved 20", "bottom ended"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << "claims " << r.top_claims << ", swallows " << r.top_swallows);
        // The rows share one scene, so the last row's nodes go first, or their listeners would
        // write into this row's log.
        scene_->remove_all_children();
        seen_.clear();
        add(scene_.get(), "bottom", 0);
        add(scene_.get(), "top", 1, r.top_claims, r.top_swallows);
        tap();
        EXPECT_EQ(seen_, r.seen);
    }
}

TEST_F(TouchDispatchTest, ListenersAreAskedInReverseDrawingOrder) {
    // These are drawn as behind, parent, front, sibling, later-same-z, and touches ask from the
    // end backwards. A child with negative z lies under its own parent, and of two at the same z
    // the later one is on top.
    Node* parent = add(scene_.get(), "parent", 0);
    add(parent, "behind", -1);
    add(parent, "front", 1);
    add(scene_.get(), "sibling", 2);
    add(scene_.get(), "later-same-z", 2);
    auto note = Node::create();
    note->set_name("notification");
    listen(note.get(), true, false);
    // The notification node is outside the scene tree, and its listener still comes before all the
    // others.
    Director::instance().set_notification_node(note.get());
    events().touch_began(0, {0, 0});
    EXPECT_EQ(seen_, (std::vector<std::string>{"notification began", "later-same-z began", "sibling began",
                                               "front began", "parent began", "behind began"}));
    seen_.clear();
    events().touch_ended(0, {0, 0});
    seen_.clear();
    // Raising the parent from 0 to 3 lifts its whole subtree above the siblings at z 2, and the
    // next touch already follows the new order.
    parent->set_local_z_order(3);
    events().touch_began(1, {0, 0});
    EXPECT_EQ(seen_, (std::vector<std::string>{"notification began", "front began", "parent began", "behind began",
                                               "later-same-z began", "sibling began"}));
}

TEST_F(TouchDispatchTest, PausedDetachedAndDisabledListenersHearNothing) {
    // The three silent listeners would claim and swallow if asked, so a wrong call to one of them
    // would also silence "live".
    Node* paused = add(scene_.get(), "paused", 3, true, true);
    paused->pause();
    auto detached = Node::create();
    detached->set_name("detached");
    listen(detached.get(), true, true);
    auto disabled = Node::create();
    disabled->set_name("disabled");
    scene_->add_child(disabled.get(), 2);
    // The flag is changed on the registered listener, reached by its id, after it was added.
    events().touch_listener(listen(disabled.get(), true, true))->enabled = false;
    add(scene_.get(), "live", 1);
    tap();
    EXPECT_EQ(seen_, (std::vector<std::string>{"live began", "live moved 20", "live ended"}));
}

TEST_F(TouchDispatchTest, SwallowingListenerThatRemovesItsNodeStillSwallows) {
    add(scene_.get(), "below", 0);
    auto dialog = Node::create();
    scene_->add_child(dialog.get(), 1);
    Node* raw = dialog.get();
    dialog = nullptr;  // the scene holds it alone, as a shown dialog
    TouchListener l;
    l.swallow = true;
    l.on_began = [this, raw](const Touch&) {
        seen_.push_back("dialog closes");
        // This destroys the node, so raw is not used after it. The true returned below still has
        // to count as claim and swallow, or "below" would hear the touch that closed the dialog.
        raw->remove_from_parent();
        return true;
    };
    events().add_touch_listener(raw, std::move(l));
    tap();
    EXPECT_EQ(seen_, (std::vector<std::string>{"dialog closes"}));
}

TEST_F(TouchDispatchTest, ClaimerThatGoesAwayHearsNoMore) {
    add(scene_.get(), "stays", 0);
    Node* leaves = add(scene_.get(), "leaves", 1);
    events().touch_began(0, {0, 0});
    leaves->remove_from_parent();  // destroyed: the scene held it alone
    events().touch_moved(0, {5, 0});
    events().touch_cancelled(0);
    // Both had claimed the touch; losing one claimer does not end it for the other.
    EXPECT_EQ(seen_, (std::vector<std::string>{"leaves began", "stays began", "stays moved 5", "stays cancelled"}));
}

TEST_F(TouchDispatchTest, EachTouchGoesOnlyToItsOwnClaimers) {
    add(scene_.get(), "all", 0);
    auto half = Node::create();
    scene_->add_child(half.get(), 1);
    TouchListener l;
    l.swallow = true;
    // Touch 1 at x = 10 is claimed and swallowed here, so "all" never hears it; touch 2 at x = 90
    // is declined and falls through to "all".
    l.on_began = [](const Touch& t) { return t.location.x < 50; };  // only its left half
    l.on_moved = [this](const Touch& t) { seen_.push_back("half moved " + std::to_string(t.id)); };
    l.on_ended = [this](const Touch& t) { seen_.push_back("half ended " + std::to_string(t.id)); };
    events().add_touch_listener(half.get(), std::move(l));
    events().touch_began(1, {10, 0});
    events().touch_began(2, {90, 0});
    // Both touches are down at once and take turns, so a claim kept per listener and not per touch
    // id would mix up the log.
    events().touch_moved(2, {95, 0});
    events().touch_moved(1, {12, 0});
    events().touch_ended(1, {12, 0});
    events().touch_ended(2, {95, 0});
    EXPECT_EQ(seen_,
              (std::vector<std::string>{"all began", "all moved 95", "half moved 1", "half ended 1", "all ended"}));
}

class BackKeyTest : public testenv::EngineTest {};

TEST_F(BackKeyTest, GoesToTheNewestListenerWhoseNodeIsRunning) {
    auto scene = Scene::create();
    Director::instance().run_with_scene(scene.get());
    EventRouter& events = Director::instance().event_dispatcher();
    std::vector<std::string> got;
    auto hub = Node::create();
    scene->add_child(hub.get());
    auto dialog = Node::create();
    scene->add_child(dialog.get());
    auto offstage = Node::create();
    // Tied to no node, it is always eligible, but as the oldest it answers only when no newer
    // listener's node is running.
    events.add_back_key_listener([&] { got.push_back("global"); });
    events.add_back_key_listener([&] { got.push_back("hub"); }, hub.get());
    auto dialog_id = events.add_back_key_listener([&] { got.push_back("dialog"); }, dialog.get());
    // The newest of all, yet its node never enters the scene, so it is passed over at every press.
    events.add_back_key_listener([&] { got.push_back("offstage"); }, offstage.get());

    events.back_key();
    // Taken off the stage without losing its listener: this press goes to the hub, and the dialog
    // answers again once it is back.
    dialog->remove_from_parent(false);
    events.back_key();
    scene->add_child(dialog.get());
    events.back_key();
    events.remove_listener(dialog_id);
    events.back_key();
    // Drops the test's own reference, so that removing the children destroys the hub and only the
    // global listener is left.
    hub = nullptr;
    scene->remove_all_children();
    events.back_key();
    EXPECT_EQ(got, (std::vector<std::string>{"dialog", "hub", "dialog", "hub", "global"}));
}

// A sender that skips making its data when nobody would hear it must still be heard by every
// listener in place, one that goes away during a dispatch included until it has gone.
TEST(CustomEventTest, SomeoneHearsANameWhileAListenerForItIsInPlace) {
    EventRouter events;
    EXPECT_FALSE(events.has_custom_listener("report"));
    const auto other = events.add_custom_listener("other", [](EventCustom&) {});
    EXPECT_FALSE(events.has_custom_listener("report"));
    // Declared ahead of the listener, which captures it by reference and reads it when called,
    // after the assignment.
    EventRouter::ListenerId id = 0;
    bool heard_inside = false;
    id = events.add_custom_listener("report", [&](EventCustom&) {
        // Removal counts at once for has_custom_listener, even while the removed callback is still
        // running.
        events.remove_listener(id);
        heard_inside = events.has_custom_listener("report");
    });
    EXPECT_TRUE(events.has_custom_listener("report"));
    events.dispatch_custom("report");
    EXPECT_FALSE(heard_inside) << "a listener that removed itself still counts";
    EXPECT_FALSE(events.has_custom_listener("report"));
    EXPECT_TRUE(events.has_custom_listener("other"));
    events.remove_listener(other);
    EXPECT_FALSE(events.has_custom_listener("other"));
}

// What a listener changes while its event is delivered: the listeners in place when the delivery
// began are called once each unless removed before their turn, a new one waits for the next
// delivery, and a listener that goes keeps what it captured until it returns.
TEST(CustomEventTest, ListenersChangedByAListenerDuringADeliveryAreCalledAsTheyStandThen) {
    using Change = std::function<void(EventRouter&, std::vector<EventRouter::ListenerId>&, std::string&)>;
    struct Case {
        const char* what;
        Change change;                   // made by "a" on its first call
        std::vector<std::string> heard;  // by two deliveries
    };
    auto add = [](EventRouter& e, std::string& log, char name) {
        // Forty characters outgrow the small-string buffer of the common standard libraries, so
        // the capture owns heap memory and a read after its release can be noticed.
        return e.add_custom_listener("tick", [&log, name, pad = std::string(40, name)](EventCustom&) { log += pad[0]; });
    };
    // "delivers again" logs a, then the inner delivery's abc, then the outer one's remaining bc:
    // aabcbc. The added d waits for the second delivery.
    const Case cases[] = {
        {"nothing", [](auto&, auto&, auto&) {}, {"abc", "abc"}},
        {"removes itself", [](EventRouter& e, auto& ids, auto&) { e.remove_listener(ids[0]); }, {"abc", "bc"}},
        {"removes the next", [](EventRouter& e, auto& ids, auto&) { e.remove_listener(ids[1]); }, {"ac", "ac"}},
        {"adds one", [&](EventRouter& e, auto&, std::string& log) { add(e, log, 'd'); }, {"abc", "abcd"}},
        {"delivers again", [](EventRouter& e, auto&, auto&) { e.dispatch_custom("tick"); }, {"aabcbc", "abc"}},
        {"delivers again after removing the last",
         [](EventRouter& e, auto& ids, auto&) {
             // With c gone, the log is a, then the inner ab, then the outer b: aabb.
             e.remove_listener(ids[2]);
             e.dispatch_custom("tick");
         },
         {"aabb", "ab"}},
        {"clears every listener", [](EventRouter& e, auto&, auto&) { e.clear(); }, {"a", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EventRouter events;
        std::string log;
        std::vector<EventRouter::ListenerId> ids;
        bool changed = false;
        ids.push_back(events.add_custom_listener("tick", [&, pad = std::string(40, 'a')](EventCustom&) {
            log += pad[0];
            // The flag is set before the change runs; otherwise a change that delivers again would
            // re-enter itself without end.
            if (!changed) changed = true, c.change(events, ids, log);
            if (pad.size() != 40) log += '!';  // its capture, read after the change
        }));
        ids.push_back(add(events, log, 'b'));
        ids.push_back(add(events, log, 'c'));
        std::vector<std::string> heard;
        for (std::size_t i = 0; i < c.heard.size(); ++i) {
            log.clear();
            events.dispatch_custom("tick");
            heard.push_back(log);
        }
        EXPECT_EQ(heard, c.heard);
        // In the last delivery each remaining listener writes one letter, so the length of its log
        // is the number left: 4 for "abcd", 0 after a clear.
        EXPECT_EQ(events.listener_count(), c.heard.back().size());
    }
}
