/*
 * Drives a SectionBottomLayer through a scripted server and a test clock, and checks which buttons
 * it shows, what their badges say and what they open. The fixture scripts the server's answers,
 * then add_bar() creates the bar and settles, so player state and any changed answer must be set
 * before that call. Later changes reach a living bar through NotificationUtil events, Player
 * setters or stepped frames. Player, LayerManager, AppGlobals and KeyValueStore are shared
 * singletons, which is why tests that loop over cases clear data, layers or the bar between
 * rounds.
 */
#include "UI/Layer/SectionBottomLayer.h"

#include <gtest/gtest.h>

#include "engine/ui/ImageView.h"

#include "UI/Layer/MissionLayer.h"
#include "UI/Layer/ShopLayer.h"
#include "UI/Layer/SignBoardLayer.h"
#include "UI/Layer/WarningLayer.h"
#include "core/AppGlobals.h"
#include "core/GameKernel.h"
#include "core/LayerManager.h"
#include "core/NotificationUtil.h"
#include "core/Player.h"
#include "core/TaskManager.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "support/RecordingRenderer.h"
#include "support/ScriptedRpc.h"

namespace {

using engine::Director;
using E = NotificationUtil::EventType;

class BottomBarTest : public testenv::ScriptedRpcTest {
protected:
    // The base class is set up first, then the default answers go in, ready for the first bar a
    // test adds. The timestamp 1800000000 falls on 2027-01-15 in UTC, the day the reset tests
    // below count from. Three messages and one valid mail out of two give the default mail badge
    // of 4.
    void SetUp() override {
        ScriptedRpcTest::SetUp();
        answer("message/getTimestamp", R"({"errCode": 0, "result": 1800000000})");
        answer("message/getMsgList", R"({"errCode": 0, "result": [{"id": 1}, {"id": 2}, {"id": 3}]})");
        answer("message/getMailList", R"({"errCode": 0, "result": [{"mail_type": 2, "isValid": 1}, {"mail_type": 2, "isValid": 0}]})");
        scene_ = run_empty_scene();
    }
    // Settling before the return lets the requests made by the new bar get their answers, so
    // callers can read badges and opened layers at once.
    engine::Ptr<SectionBottomLayer> add_bar() {
        auto bar = SectionBottomLayer::create();
        scene_->add_child(bar.get(), 1);
        settle();
        return bar;
    }
    // The touch goes straight to the widget rather than through the event dispatcher, so no screen
    // position is involved.
    static void press(engine::Widget* w) {
        w->send_touch_event(engine::Widget::TouchEvent::Began);
        w->send_touch_event(engine::Widget::TouchEvent::Ended);
    }
    // Searches only the lines from index `from` on. Take log_lines().size() just before the action
    // under test, or an older line with the same text would satisfy the check.
    bool logged_since(std::size_t from, const std::string& part) const {
        for (std::size_t i = from; i < log_lines().size(); ++i)
            if (log_lines()[i].find(part) != std::string::npos) return true;
        return false;
    }
    // Reduces a button's mark to one string: "hidden" when the mark is off, the number when its
    // text_1 is visible, and "dot" when the mark shows without a visible text. The mark is
    // dereferenced unchecked, so the name must belong to a button that has one.
    static std::string badge(SectionBottomLayer* bar, const char* button) {
        engine::Widget* mark = bar->mark(button);
        if (!mark->visible()) return "hidden";
        auto* text = dynamic_cast<engine::Text*>(mark->child_by_name("text_1"));
        return text && text->visible() ? text->string() : "dot";
    }
    static bool sign_item_shown(SectionBottomLayer* bar) { return bar->pack_list()->item(SectionBottomLayer::kSignItem)->visible(); }
    engine::Ptr<engine::Scene> scene_;
};

TEST_F(BottomBarTest, FeaturesStayHiddenUntilTheirLevelIsReachedAndItsWalkShown) {
    // The second and third cases differ only in walk_shown, which proves that reaching the level
    // is not enough to reveal the sign-in item.
    struct Case {
        const char* what;
        int passed;
        bool walk_shown;
        bool sign, task, weekgame;
    } cases[] = {
        {"a new player", 0, true, false, false, false},
        {"the sign-in level reached, its marker walk pending", 6, false, false, false, false},
        {"the sign-in level reached and walked to", 6, true, true, false, false},
        {"twenty levels", 20, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the levels and shown walks of the previous case would carry over into the
        // next one.
        GameKernel::getInstance().clear_player_data();
        pass_levels(c.passed, 3, c.walk_shown);
        auto bar = add_bar();
        EXPECT_EQ(sign_item_shown(bar.get()), c.sign);
        EXPECT_EQ(bar->button("button_mission")->visible(), c.task);
        EXPECT_EQ(bar->button("button_weekgame")->visible(), c.weekgame);
        EXPECT_FALSE(bar->button("button_invite")->visible()) << "a tourist never sees the invitations";
        // The scene outlives the loop, so the bar has to leave it or the next case would run with
        // two bars.
        bar->remove_from_parent();
    }
}

TEST_F(BottomBarTest, TheSignInUnlockShowsItsItemInTheLevelMapsOpenPack) {
    auto bar = add_bar();
    bar->show_setting();
    step_frames(2);
    // The height grows from 740 to 1080 after the unlock: 340 more, which is two rows of 170, one
    // for the sign-in item and one for the back button.
    EXPECT_DOUBLE_EQ(bar->pack_frame()->content_size().height, 740) << "the world map's pack without the sign-in";
    EXPECT_FALSE(bar->button("button_back_0")->visible());
    // No level has been passed here, so the event alone has to reveal the item, open the pack and
    // switch it to the level map's form.
    NotificationUtil::post(E::open_sign_system);
    step_frames(2);
    EXPECT_TRUE(sign_item_shown(bar.get()));
    EXPECT_DOUBLE_EQ(bar->pack_frame()->content_size().height, 1080);
    EXPECT_TRUE(bar->button("button_back_0")->visible());
    EXPECT_TRUE(bar->is_pack_open());
    // The column from the settings button up: sign-in, album, bag, back.
    engine::ListView* list = bar->pack_list();
    // The last list item is the settings button and serves as the origin, so the check holds
    // wherever the list stands. Rows are 170 apart, which puts the sign-in at s + 170, the bag at
    // s + 510 with the album's row between them, and the back button, item 0, at s + 680.
    const double s = list->item(list->item_count() - 1)->position().y;
    EXPECT_DOUBLE_EQ(list->item(SectionBottomLayer::kSignItem)->position().y, s + 170);
    EXPECT_DOUBLE_EQ(list->item(SectionBottomLayer::kBagItem)->position().y, s + 510);
    EXPECT_DOUBLE_EQ(list->item(0)->position().y, s + 680);

    press(bar->button("button_open"));
    EXPECT_FALSE(bar->is_pack_open()) << "the toggle folds it";
    // Opened again so that the touch below has an open pack to fold. That touch goes through the
    // dispatcher because it must land outside the bar's own buttons.
    press(bar->button("button_open"));
    Director::instance().event_dispatcher().touch_began(1, {540, 960});
    Director::instance().event_dispatcher().touch_ended(1, {540, 960});
    EXPECT_FALSE(bar->is_pack_open()) << "a touch elsewhere folds it";
}

TEST_F(BottomBarTest, EachPackItemReadsOnlyItsLabel) {
    auto bar = add_bar();
    bar->show_back();
    // The sign-in item starts hidden for a new player, and it has to be visible before its drawing
    // can be recorded.
    NotificationUtil::post(E::open_sign_system);
    step_frames(2);
    struct Case { int item; const char* label; };
    for (const Case& c : {Case{SectionBottomLayer::kBagItem, "背包"}, Case{SectionBottomLayer::kBookItem, "纪念册"},
                          Case{SectionBottomLayer::kSignItem, "每日签到"}}) {
        SCOPED_TRACE(c.label);
        testenv::RecordingRenderer r;
        // Visiting the single item records its draw calls alone, without the labels of its
        // neighbours. The comparison below is with a whole vector, so a second text fails it as
        // surely as a missing one.
        bar->pack_list()->item(c.item)->visit(r, engine::Affine(), 255);
        std::vector<std::string> texts;
        for (const auto& call : r.calls)
            if (call.kind == "text") texts.push_back(call.text);
        EXPECT_EQ(texts, std::vector<std::string>{c.label}) << "the picture's stand-in writes its name under the label";
    }
}

// No art ships: the pictures' stand-ins are dark enough for the white labels on them to read.
TEST_F(BottomBarTest, EachPackItemsStandInIsDarkUnderItsWhiteLabel) {
    auto bar = add_bar();
    for (const char* name : {"pack_bag", "pack_book", "pack_sign"}) {
        SCOPED_TRACE(name);
        const engine::ImageView* picture = nullptr;
        // An image whose renderer has an empty path has no picture file loaded, and its plain
        // colour is what lies behind the label. If several children match, the last one is taken.
        for (const auto& child : bar->button(name)->children())
            if (auto* image = dynamic_cast<const engine::ImageView*>(child.get()); image && image->renderer()->path().empty())
                picture = image;
        ASSERT_TRUE(picture);
        const engine::Color3 c = picture->color();
        // This is the usual weighted brightness on a scale of 0 to 255. A grey of 150 gives 150
        // and passes, while white gives 255 and fails.
        EXPECT_LT(0.299 * c.r + 0.587 * c.g + 0.114 * c.b, 160);
    }
}

TEST_F(BottomBarTest, BadgesCountWhatWantsAttention) {
    pass_levels(10, 3, true);  // 30 stars
    Player& p = Player::getInstance();
    // With the first two rewards taken, the box aims at the third, which needs 40 stars. The 30
    // stars won are 75 percent of that and not yet enough for a badge.
    p.set_player_star_reward_info_is_get("reward_01");
    p.set_player_star_reward_info_is_get("reward_02");
    p.set_player_card_unsee(2);
    auto bar = add_bar();
    engine::Widget* box = bar->button("button_star_box");
    EXPECT_EQ(dynamic_cast<engine::Text*>(box->child_by_name("progress_num"))->string(), "30/40");
    EXPECT_DOUBLE_EQ(dynamic_cast<engine::LoadingBar*>(box->child_by_name("progress"))->percent(), 75);
    EXPECT_EQ(badge(bar.get(), "button_star_box"), "hidden");
    EXPECT_EQ(box->running_action_count(), 0u);
    EXPECT_EQ(badge(bar.get(), "button_mail"), "4") << "three messages and one valid mail";
    EXPECT_EQ(badge(bar.get(), "button_luckyroller"), "dot") << "today's free spin";
    EXPECT_EQ(badge(bar.get(), "pack_book"), "2");

    // The argument is a total, not an addition: 14 levels at 3 stars make 42, which passes 40. The
    // same bar is checked without settling, so it must follow the change at once.
    pass_levels(14, 3, true);  // 42 stars
    EXPECT_EQ(badge(bar.get(), "button_star_box"), "1");
    EXPECT_GT(box->running_action_count(), 0u) << "the box pulses once a reward can be taken";

    press(bar->button("pack_book"));
    EXPECT_EQ(badge(bar.get(), "pack_book"), "hidden") << "opening the album clears its badge first";

    // Setting the player's count is enough to move the badge; no event is posted and no new bar is
    // made.
    p.set_player_weekly_challenge_today_challenge_num(2);
    EXPECT_EQ(badge(bar.get(), "button_weekgame"), "2");
    p.set_player_weekly_challenge_today_challenge_num(0);
    EXPECT_EQ(badge(bar.get(), "button_weekgame"), "hidden");
    EXPECT_EQ(bar->button("button_weekgame")->running_action_count(), 0u);

    // The failure has to be scripted before the event makes the bar ask again. The message list
    // still answers, so an unchanged 4 also shows that half a result does not replace the old
    // count.
    fail("message/getMailList");
    NotificationUtil::post(E::mail_image_mark_event);
    settle();
    EXPECT_EQ(badge(bar.get(), "button_mail"), "4") << "a failed list leaves the badge as it was";
    EXPECT_TRUE(logged("request error"));
}

TEST_F(BottomBarTest, TheTaskBadgeGoesWithTheDayTheTaskBookRolls) {
    pass_levels(12, 3, true);
    // Brings the task book to today before the progress is written. Rolling to a new day sets the
    // counts back to 0, as the end of this test shows, so a later roll would wipe the 3 set below.
    TaskManager::getInstance().check_day(static_cast<int64_t>(now_));
    Player& p = Player::getInstance();
    p.set_player_daily_task_finish_count_by_id("task_02", 3);
    auto bar = add_bar();
    EXPECT_EQ(badge(bar.get(), "button_mission"), "1") << "today's level task is done and not claimed";

    // The next day the book rolls fresh tasks, none of them done.
    auto book = MissionLayer::create(static_cast<int64_t>(now_) + 86400);
    LayerManager::getInstance().add_layer_to_scene(book.get());
    step_frames(30);
    EXPECT_EQ(p.get_player_daily_task_finish_count_by_id("task_02"), std::optional<double>(0));
    EXPECT_EQ(badge(bar.get(), "button_mission"), "hidden") << "yesterday's task can no longer be claimed";
}

// The badge promises what the inbox has rows for: a mail it cannot read or pay out is no claim.
TEST_F(BottomBarTest, TheMailBadgeCountsTheMailsTheInboxLists) {
    // A type 2 mail counts with an empty award as long as it is valid, and "1" as a string is as
    // good as the number. A type 1 mail needs an award with a known item, so item_999 and an empty
    // list do not count. Type 7 is not listed at all.
    const struct {
        const char* mail;
        const char* badge;
    } cases[] = {
        {R"({"mail_id": 1, "mail_type": 2, "isValid": "1", "award": []})", "1"},
        {R"({"mail_id": 2, "mail_type": 2, "isValid": 0, "award": []})", "hidden"},
        {R"({"mail_id": 3, "mail_type": 1, "isValid": 1, "award": [{"item_id": "item_101", "item_num": 2}]})", "1"},
        {R"({"mail_id": 4, "mail_type": 1, "isValid": 1, "award": [{"item_id": "item_999", "item_num": 5}]})", "hidden"},
        {R"({"mail_id": 5, "mail_type": 1, "isValid": 1, "award": []})", "hidden"},
        {R"({"mail_id": 6, "mail_type": 7, "isValid": 1, "award": []})", "hidden"},
    };
    // With no messages the badge comes from the one mail alone, so "1" or "hidden" judges that
    // mail.
    answer("message/getMsgList", R"({"errCode": 0, "result": []})");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mail);
        answer("message/getMailList", std::string(R"({"errCode": 0, "result": [)") + c.mail + "]}");
        auto bar = add_bar();
        EXPECT_EQ(badge(bar.get(), "button_mail"), c.badge);
        bar->remove_from_parent();
    }
}

TEST_F(BottomBarTest, AProbedButtonOpensOnlyWhenTheServerAnswers) {
    auto bar = add_bar();
    std::size_t from = log_lines().size();
    press(bar->button("button_mail"));
    settle();
    EXPECT_EQ(LayerManager::getInstance().get_top_layer_name(), std::optional<std::string>("MailLayer"));

    // The timestamp request is the probe: with it failing, the friend button must show the network
    // warning instead of its layer.
    fail("message/getTimestamp");
    from = log_lines().size();
    press(bar->button("button_friend"));
    settle();
    // Goes through the whole layer stack, because the warning on top would hide a FriendLayer
    // opened beneath it from a check of the top layer.
    for (engine::Node* layer : LayerManager::getInstance().layers()) EXPECT_NE(layer->name(), "FriendLayer");
    EXPECT_TRUE(logged_since(from, "request error"));
    ASSERT_NE(LayerManager::getInstance().get_top_layer(), nullptr);
    auto* toast = dynamic_cast<WarningLayer*>(LayerManager::getInstance().get_top_layer());
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->text_warning()->string(), "请检查你的网络连接！");

    from = log_lines().size();
    // The timestamp still fails here and nothing is settled after the press, so the star box has
    // to open immediately and without an answer.
    press(bar->button("button_star_box"));
    EXPECT_EQ(LayerManager::getInstance().get_top_layer_name(), "StarRewardLayer") << "the star box needs no server";
}

TEST_F(BottomBarTest, TheDaysResetsOpenTheSignInBoardAndStartTheSpringSale) {
    pass_levels(7, 3, true);
    Player& p = Player::getInstance();
    // Leaves yesterday's state behind: signed on the 14th while the server's day is the 15th, and
    // a sale started and bought a day ago. The new day must clear both flags and restart the sale
    // at now_.
    p.set_today_is_sign(true);
    p.set_last_sign_day(14);
    p.set_num_sign(10);
    p.set_springsale_start_time(now_ - 86400);
    p.set_is_buy_springsale(true);
    auto bar = add_bar();
    EXPECT_FALSE(p.get_today_is_sign());
    EXPECT_EQ(badge(bar.get(), "pack_sign"), "dot");
    EXPECT_EQ(LayerManager::getInstance().get_top_layer_name(), "SignBoardLayer") << "the board opens by itself";
    EXPECT_FALSE(p.get_is_buy_springsale());
    EXPECT_DOUBLE_EQ(p.get_springsale_start_time(), now_);
    EXPECT_TRUE(bar->is_countdown_running());
    engine::Widget* sale = bar->button("button_springsale");
    auto* time = dynamic_cast<engine::Text*>(sale->child_by_name("text_time"));
    // The clock and the frames are moved separately: the clock decides the time left, and the 61
    // frames give the countdown a chance to refresh. After 30 seconds, 7200 - 30 = 7170 seconds
    // remain, or 1 hour 59 minutes 30 seconds.
    advance_clock(30);
    step_frames(61);
    EXPECT_EQ(time->string(), "01小时59分钟30秒");
    // Brings the total to exactly 7200 seconds. At that point the sale is marked as bought
    // although nobody bought it, so the flag also means that today's offer is over.
    advance_clock(7200 - 30);
    step_frames(61);
    EXPECT_FALSE(sale->visible()) << "two hours after its start the sale is over";
    EXPECT_TRUE(p.get_is_buy_springsale());
    EXPECT_FALSE(bar->is_countdown_running());
}

TEST_F(BottomBarTest, AFullBoardOpensRestartedInTheNextMonthOnly) {
    struct Case {
        int64_t last_claim;  // yyyymmdd; the server's day is 2027-01-15
        bool opened;
        int num_sign;
    };
    pass_levels(7, 3, true);
    Player& p = Player::getInstance();
    // A full board last claimed on 2026-12-28 belongs to an earlier month and restarts at 0. One
    // claimed on 2027-01-14 is a day old too, but in the same month, so it stays full, counts as
    // signed and does not open.
    for (Case c : {Case{20261228, true, 0}, Case{20270114, false, SignBoardLayer::kDays}}) {
        SCOPED_TRACE(c.last_claim);
        p.set_num_sign(SignBoardLayer::kDays);
        p.set_today_is_sign(true);
        // The last two digits are the day of the month, so 20261228 gives 28. Both records of the
        // last claim must tell the same day.
        p.set_last_sign_day(static_cast<int>(c.last_claim % 100));
        p.set_reset_date("last_sign_day", c.last_claim);
        auto bar = add_bar();
        EXPECT_EQ(LayerManager::getInstance().get_top_layer_name() == "SignBoardLayer", c.opened);
        EXPECT_EQ(badge(bar.get(), "pack_sign"), c.opened ? "dot" : "hidden");
        EXPECT_EQ(p.get_today_is_sign(), !c.opened);
        EXPECT_EQ(p.get_num_sign(), c.num_sign);
        // A board left open by the first case would otherwise be found on top in the second, where
        // none may open.
        LayerManager::getInstance().clear_layer();
        bar->remove_from_parent();
    }
}

TEST_F(BottomBarTest, TheShopButtonOpensTheGiftTabAndTheSaleButtonTheDaysOffer) {
    pass_levels(7, 3, true);
    Player& p = Player::getInstance();
    // A start one day back makes the sale begin anew when the bar learns today's date, so its
    // button is there to press.
    p.set_springsale_start_time(now_ - 86400);
    auto bar = add_bar();
    press(bar->button("button_shop"));
    auto* shop = dynamic_cast<ShopLayer*>(LayerManager::getInstance().get_top_layer());
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->shown_type(), ShopLayer::GIFT);
    LayerManager::getInstance().clear_layer();
    shop->remove_from_parent();
    press(bar->button("button_springsale"));
    settle();
    ASSERT_NE(LayerManager::getInstance().get_top_layer(), nullptr);
    EXPECT_EQ(LayerManager::getInstance().get_top_layer()->name(), "SpringsaleLayer");
    NotificationUtil::post(NotificationUtil::EventType::springsale_image_event);
    EXPECT_FALSE(bar->button("button_springsale")->visible()) << "a bought sale hides its button";
}

TEST_F(BottomBarTest, WithTheServerDownNothingResetsAndNothingOpens) {
    pass_levels(7, 3, true);
    Player& p = Player::getInstance();
    // The wheel was used on the 3rd, so the flag is out of date, but without the server's time the
    // bar cannot know that and must leave it set.
    p.set_today_is_wheel(true);
    p.set_last_wheel_day(3);
    p.set_springsale_start_time(now_ - 86400);
    fail("message/getTimestamp");
    auto bar = add_bar();
    EXPECT_TRUE(p.get_today_is_wheel());
    EXPECT_EQ(badge(bar.get(), "pack_sign"), "hidden");
    EXPECT_FALSE(bar->button("button_springsale")->visible());
    EXPECT_NE(LayerManager::getInstance().get_top_layer_name(), "SignBoardLayer");
    EXPECT_TRUE(logged("request error"));
}

TEST_F(BottomBarTest, TheBarSlidesInOnceAfterTheStartSceneAndOtherwiseStandsInPlace) {
    // This stored flag asks for the slide-in and is used up by it. It must be set before the bar
    // is created, since the bar then starts at frame 0 instead of its rest frame.
    engine::KeyValueStore::instance().set_bool("home_scene_in", true);
    auto bar = add_bar();
    EXPECT_EQ(bar->action()->current_frame(), 0) << "out of view until the world map has scrolled";
    bar->show_setting();
    // After 10 frames the bar must still be waiting, and after 70 in all it must have arrived, so
    // the delay and the slide are both covered.
    step_frames(10);
    EXPECT_EQ(bar->action()->current_frame(), 0);
    step_frames(60);
    EXPECT_EQ(bar->action()->current_frame(), SectionBottomLayer::kRestFrame) << "slid in";
    EXPECT_FALSE(engine::KeyValueStore::instance().get_bool("home_scene_in", false));
    // With the flag used up, switching the bar to its other form must leave it at rest and not
    // start the slide again.
    bar->show_back();
    EXPECT_EQ(bar->action()->current_frame(), SectionBottomLayer::kRestFrame);
    EXPECT_FALSE(bar->action()->is_playing());
}


TEST_F(BottomBarTest, TheInvitationsUnlockShowsTheirButtonOnlyToASocialPlayerWithATierLeft) {
    struct Case {
        const char* what;
        int platform;
        bool all_taken, shown;
    } cases[] = {
        {"a tourist", 0, false, false},
        {"through the chat app", 1, false, true},
        {"every tier taken", 2, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameKernel::getInstance().clear_player_data();
        AppGlobals::instance().set_login_platform(c.platform);
        // The tiers are marked after clear_player_data(), which would otherwise wipe them. All
        // five must be taken, since a single one left keeps the button.
        if (c.all_taken)
            for (const char* id : {"invite_01", "invite_02", "invite_03", "invite_04", "invite_05"})
                Player::getInstance().set_player_invite_reward_info_is_get(id);
        // The walk is left pending, so the button stays hidden despite the levels passed and the
        // event below is what unlocks it.
        pass_levels(15, 3, false);
        auto bar = add_bar();
        EXPECT_FALSE(bar->button("button_invite")->visible()) << "before the unlock";
        NotificationUtil::post(E::open_invite_reward_system);
        step_frames(2);
        EXPECT_EQ(bar->button("button_invite")->visible(), c.shown);
        bar->remove_from_parent();
    }
    // The login platform lives in a singleton that outlasts this test, so it is cleared for the
    // tests that run after it.
    AppGlobals::instance().set_login_platform(std::nullopt);
}

}  // namespace
