/*
 * Follows a newly opened feature or level gift from its popup to its effect. The first group opens
 * GetNewSystemLayer alone in an empty scene and checks its texts, its grant and the timing of its
 * close. The second runs the whole hub, where passing levels makes the marker walk, the popup
 * appear and the icon fly to the bottom bar, and it also checks the friends' markers on the map.
 * Player data is shared through singletons and saved to files, so the cases clear it first, and
 * some sign in again to prove what was really stored.
 */
#include "UI/Layer/GetNewSystemLayer.h"
#include "UI/Layer/SignBoardLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "UI/Layer/AboutLayer.h"
#include "UI/Layer/MapLayer.h"
#include "UI/Layer/SectionBottomLayer.h"
#include "UI/Scene/ExternalScene.h"
#include "UI/Widget/BagRewardWidget.h"
#include "core/GameKernel.h"
#include "core/LayerManager.h"
#include "core/Player.h"
#include "core/TalkingData.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SaveQueue.h"
#include "engine/scene/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "support/ProfileTest.h"
#include "support/ScreenBox.h"

namespace {

using engine::Director;

class NewSystemTest : public testenv::ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        scene_ = run_empty_scene();
    }
    // Opens the popup as the game does: the system name and the close callback are set before the
    // layer enters the scene. The callback is copied into the closure, so it is still there when
    // the popup closes long after this function has returned.
    engine::Ptr<GetNewSystemLayer> open(const std::string& system, std::function<void()> callback = nullptr) {
        auto popup = GetNewSystemLayer::create();
        popup->set_cur_system(system);
        popup->set_close_callback([this, callback] {
            ++closes_;
            if (callback) callback();
        });
        LayerManager::getInstance().add_layer_to_scene(popup.get());
        return popup;
    }
    // The name is a path below the dialog's image, so a nested text such as
    // "button_close/text_close" works too.
    std::string text(GetNewSystemLayer* popup, const char* name) const {
        return popup->widget_as<engine::Text>(std::string("node/image_dia/") + name)->string();
    }
    std::string analytics() const {
        // The file is written through a queue. Without the wait the read could come before the
        // write and miss the newest event.
        engine::SaveQueue::wait(data_dir_ + TalkingData::kFileName);
        return engine::FileUtils::read_file(data_dir_ + TalkingData::kFileName).value_or("");
    }
    engine::Ptr<engine::Scene> scene_;
    int closes_ = 0;
};

TEST_F(NewSystemTest, AFeatureIsAnnouncedAndItsCloseRunsAtOnce) {
    auto popup = open("task");
    EXPECT_EQ(popup->widget_as<engine::ImageView>("node/image_dia/image_icon")->file(), "images/section/mission.png");
    EXPECT_EQ(text(popup.get(), "text_word_0"), "已解锁作业本功能");
    EXPECT_EQ(text(popup.get(), "text_word"), "新功能开启") << "the title keeps the layout's text";
    EXPECT_FALSE(popup->widget("node/image_dia/text_num")->visible());
    const double gold = Player::getInstance().get_player_gold();
    // No frame is stepped before the checks: a feature has no reward to show, so its popup leaves
    // within this call.
    popup->close_self();
    EXPECT_EQ(closes_, 1);
    EXPECT_EQ(popup->parent(), nullptr);
    EXPECT_EQ(Player::getInstance().get_player_gold(), gold) << "a feature grants nothing";
}

TEST_F(NewSystemTest, ALevelGiftIsGrantedOnceWhenItsPopupCloses) {
    // What each gift must leave behind. A null bag_item means that the bag is not checked,
    // reported that the gift appears in the analytics file, and animated that the reward widget
    // takes touches after the close.
    struct Case {
        const char* gift;
        const char* amount;
        double gold, jewels;
        const char* bag_item;
        bool reported, animated;
    } cases[] = {
        {"gift_1", "x3500", 3500, 0, nullptr, false, false},
        {"gift_3", "x15", 0, 15, nullptr, true, false},
        {"gift_4", "x1", 0, 0, "item_303", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gift);
        GameKernel::getInstance().clear_player_data();
        // The file is searched for the gift's label, so a record left by an earlier case would
        // pass as this one's.
        engine::FileUtils::remove_file(data_dir_ + TalkingData::kFileName);
        closes_ = 0;
        Player& p = Player::getInstance();
        auto popup = open(c.gift);
        EXPECT_TRUE(popup->is_gift());
        EXPECT_EQ(text(popup.get(), "text_num"), c.amount);
        EXPECT_EQ(text(popup.get(), "text_word_0"), "恭喜获得奖励！");
        EXPECT_EQ(text(popup.get(), "text_word"), "礼物包裹");
        EXPECT_EQ(text(popup.get(), "button_close/text_close"), "我知道了");
        EXPECT_EQ(p.get_player_gold(), 0) << "nothing is granted while it shows";

        // Three requests to close, one of them by the back key, while the popup is still waiting.
        // The amounts below must match a single grant, which has already been made although the
        // popup is still up.
        popup->close_self();
        Director::instance().event_dispatcher().back_key();  // the back key during the 0.7 s
        popup->close_self();
        EXPECT_EQ(p.get_player_gold(), c.gold);
        EXPECT_EQ(p.get_player_jewel(), c.jewels);
        if (c.bag_item) {
            EXPECT_TRUE(p.get_player_bag_info_by_id(c.bag_item).is_table());
        }
        EXPECT_EQ(analytics().find("关卡礼物") != std::string::npos, c.reported);
        EXPECT_EQ(popup->bag_reward()->isTouchable(), c.animated);
        EXPECT_EQ(closes_, 0);
        // At 60 frames a second, 0.7 s is 42 frames. After 30 the popup must still be there; after
        // 50 it must be gone and its callback run once.
        step_frames(30);
        EXPECT_EQ(closes_, 0) << "the popup stays 0.7 s";
        step_frames(20);
        EXPECT_EQ(closes_, 1);
        EXPECT_EQ(popup->parent(), nullptr);
        EXPECT_FALSE(LayerManager::getInstance().contains(popup.get()));
    }
}

TEST_F(NewSystemTest, ADialogThatTheCloseOpensStaysOnTop) {
    // Declared outside the callback, so that the dialog opened there stays alive for the checks.
    engine::Ptr<engine::Node> next;
    auto popup = open("sign", [&next] {
        next = AboutLayer::create();
        LayerManager::getInstance().add_layer_to_scene(next.get());
    });
    popup->close_self();
    // One layer is left and it is the new one. A popup that took away the topmost layer after
    // running its callback would remove the wrong dialog here.
    ASSERT_EQ(LayerManager::getInstance().size(), 1u);
    EXPECT_EQ(LayerManager::getInstance().get_top_layer(), next.get());
}

// The hub's flow: a walk to a level that opens a feature shows its popup once, its icon flies to
// the bottom bar, and the bar shows the feature's button.
class UnlockFlowTest : public testenv::ProfileTest {
protected:
    // Starts a fresh hub on the first map. Called a second time it replaces the running scene,
    // just like a return to the map, and the player's progress carries over.
    engine::Ptr<ExternalScene> enter_level_map() {
        auto hub = ExternalScene::create();
        Director::instance().run_with_scene(hub.get());
        hub->add_map(1);
        step_frames(1);
        return hub;
    }
    // Null when nothing is open, and also when another kind of layer is on top.
    static GetNewSystemLayer* popup() { return dynamic_cast<GetNewSystemLayer*>(LayerManager::getInstance().get_top_layer()); }
};

TEST_F(UnlockFlowTest, EachFeatureLevelShowsItsPopupOnceAndItsButtonAfterTheFlight) {
    struct Case {
        int level;
        const char* system;
        const char* button;  // shown by the bar after the flight; null: nothing to show
    } cases[] = {
        {7, "sign", "pack_sign"},
        {10, "gift_1", nullptr},
        {12, "task", "button_mission"},
        {16, "invite_reward", nullptr},  // a tourist: no icon, no flight, the chain goes on
        {18, "weekgame", "button_weekgame"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.system);
        GameKernel::getInstance().clear_player_data();
        // Passing the levels before it makes the case's level the newest: for level 7, six are
        // passed and the marker walks to the seventh.
        pass_levels(c.level - 1);
        auto hub = enter_level_map();
        auto* map = dynamic_cast<MapLayer*>(hub->layer_vector().back().get());
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->unlock_icon(c.level) != nullptr, std::string(c.system) != "invite_reward");
        ASSERT_TRUE(step_until([] { return popup() != nullptr; }, 200)) << "the popup comes when the marker arrives";
        EXPECT_EQ(popup()->system_name(), c.system);
        SectionBottomLayer* bar = hub->sectionBottomLayer;
        // The sign-in entry is an item of the pack list, while the other features have buttons of
        // their own, hence the two ways to find the node.
        engine::Node* shown = c.button ? (std::string(c.button) == "pack_sign" ? bar->pack_list()->item(SectionBottomLayer::kSignItem)
                                                                               : bar->button(c.button))
                                       : nullptr;
        if (shown) {
            EXPECT_FALSE(shown->visible());
        }
        popup()->close_self();
        // Time for the icon's flight and for whatever the chain opens after it.
        step_frames(130);
        // Once the sign-in is open its board is all that may stay (it opens after "sign"'s flight,
        // and by itself on the later levels' hub).
        for (engine::Node* layer : LayerManager::getInstance().layers()) EXPECT_NE(dynamic_cast<SignBoardLayer*>(layer), nullptr);
        if (shown) {
            EXPECT_TRUE(shown->visible()) << "the bar shows the feature once its icon has flown";
        }
        if (map->unlock_icon(c.level)) {
            EXPECT_FALSE(map->unlock_icon(c.level)->visible());
        }

        // The same progress with a new hub: the popup has been shown, so entering again must not
        // bring it back.
        auto again = enter_level_map();
        step_frames(110);  // past the time of a walk
        EXPECT_EQ(popup(), nullptr) << "each popup shows once";
    }
}

TEST_F(UnlockFlowTest, ALevelGiftStoppedBeforeItsCloseComesBackAndIsGrantedOnce) {
    struct Case {
        const char* way;
        int level;
        bool next;  // by the win screen's next (the level information flow), else by the walk
        double gold, jewels;
    } cases[] = {
        {"walk", 10, false, 3500, 0},
        {"next", 20, true, 0, 15},
    };
    Player& p = Player::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        GameKernel::getInstance().clear_player_data();
        pass_levels(c.level - 1);
        auto hub = ExternalScene::create();
        Director::instance().run_with_scene(hub.get());
        if (c.next) hub->switch_to_level_info(1, c.level);
        else hub->add_map(1);
        ASSERT_TRUE(step_until([] { return popup() != nullptr; }, 400));
        ASSERT_TRUE(popup()->is_gift());

        // The game stops with the popup up; the next start reads the files.
        LayerManager::getInstance().clear_layer();
        sign_in_again();
        auto again = enter_level_map();
        ASSERT_TRUE(step_until([] { return popup() != nullptr; }, 200)) << "the gift comes back with the walk";
        EXPECT_EQ(p.get_player_gold(), 0);
        EXPECT_EQ(p.get_player_jewel(), 0);
        // This is the first real close, after the reload, and the one that grants the gift.
        popup()->close_self();
        step_frames(130);

        LayerManager::getInstance().clear_layer();
        // Reading the files again proves that the grant was saved and not just held in memory, and
        // that it was made once: 3500 gold for level 10, 15 jewels for level 20.
        sign_in_again();
        EXPECT_EQ(p.get_player_gold(), c.gold);
        EXPECT_EQ(p.get_player_jewel(), c.jewels);
        auto third = enter_level_map();
        step_frames(110);  // past the time of a walk
        EXPECT_EQ(popup(), nullptr) << "a granted gift shows no more";
        LayerManager::getInstance().clear_layer();
    }
}

TEST_F(UnlockFlowTest, FriendsAtTheirLevelGetOneMarkerEachBesideTheNewestLevel) {
    pass_levels(3);
    auto hub = enter_level_map();
    auto* map = dynamic_cast<MapLayer*>(hub->layer_vector().back().get());
    ASSERT_NE(map, nullptr);
    // A friend stands one level beyond maxChapter. The extreme values test that step and the
    // conversion before it: 2147483647 is the largest 32-bit int, so adding one would overflow,
    // and 1e300 fits no integer type at all.
    const engine::Value friends = engine::Value::list({
        engine::Value::record({{"guid", "p1"}, {"name", "我"}, {"sex", "1"}, {"maxChapter", 1}, {"totalStar", 3}}),
        engine::Value::record({{"guid", "f1"}, {"name", "小红"}, {"sex", "2"}, {"maxChapter", 1}, {"totalStar", 3}}),
        engine::Value::record({{"guid", "f2"}, {"name", "小蓝"}, {"sex", "1"}, {"maxChapter", 1}, {"totalStar", 3}}),
        engine::Value::record({{"guid", "f3"}, {"name", "小绿"}, {"sex", "x"}, {"maxChapter", 3}, {"totalStar", 9}}),
        engine::Value::record({{"guid", "f4"}, {"name", "小黄"}, {"sex", "0"}, {"maxChapter", 4}, {"totalStar", 12}}),
        engine::Value::record({{"guid", "f5"}, {"name", "大"}, {"sex", "1"}, {"maxChapter", 2147483647}, {"totalStar", 1}}),
        engine::Value::record({{"guid", "f6"}, {"name", "大"}, {"sex", "1"}, {"maxChapter", 1e300}, {"totalStar", 1}}),
        engine::Value::record({{"guid", "f7"}, {"name", "多"}, {"sex", "1"}, {"maxChapter", 5}, {"totalStar", 1e300}}),
    });
    map->add_friend_markers(friends);
    // Me: dropped. f1 and f2 report the same level one after the other: one marker. f3 stands on
    // the newest level (4): none. f4 at level 5: one. f5 and f6 beyond every level: none. f7 at
    // level 6, whatever its stars: one.
    EXPECT_EQ(map->friend_marker_count(), 1 + 1 - 1 + 1);
}

// A friend's long name stays on its line in the marker's bubble, above the star count.
TEST_F(UnlockFlowTest, AFriendsMarkerKeepsANameOfEveryLengthAboveItsStars) {
    // Five passed levels put the newest at 6, clear of the friends at levels 2 to 4. Each friend
    // has a level to himself, so no two share a marker.
    pass_levels(5);
    auto hub = enter_level_map();
    auto* map = dynamic_cast<MapLayer*>(hub->layer_vector().back().get());
    ASSERT_NE(map, nullptr);
    const char* names[] = {"小红", "龘龘龘龘龘龘龘", "龘龘龘龘龘龘龘龘龘龘"};
    engine::Value friends = engine::Value::list({});
    for (int level = 1; level <= 3; ++level)
        friends.push(engine::Value::record({{"guid", "f" + std::to_string(level)}, {"name", names[level - 1]}, {"sex", "1"},
                                            {"maxChapter", level}, {"totalStar", 9999}}));
    map->add_friend_markers(friends);
    std::vector<engine::Node*> markers;
    // Collects the markers by node name at any depth of the map.
    std::function<void(engine::Node*)> find = [&](engine::Node* n) {
        if (n->name() == "stage_friend_dobber") markers.push_back(n);
        for (const auto& c : n->children()) find(c.get());
    };
    find(map);
    ASSERT_EQ(markers.size(), 3u);
    std::vector<std::string> shown;
    for (engine::Node* marker : markers) {
        // A marker has a bubble for either side and both carry the name, so both are measured,
        // whichever one is showing.
        for (const char* side : {"right", "left"}) {
            engine::Node* bubble = marker->find_descendant(side);
            ASSERT_NE(bubble, nullptr);
            auto* text = dynamic_cast<engine::Text*>(bubble->child_by_name("text_name"));
            ASSERT_NE(text, nullptr);
            SCOPED_TRACE(text->string());
            shown.push_back(text->string());
            EXPECT_EQ(text->label()->lines().size(), 1u);
            // Compared on screen: the name must lie within its own bubble and touch neither the
            // star picture nor the number, which is four digits wide here.
            const testenv::ScreenBox box = testenv::ScreenBox::of(text);
            EXPECT_TRUE(box.inside(testenv::ScreenBox::of(bubble))) << box;
            for (const char* below : {"text_star_num", "image_star"})
                EXPECT_FALSE(box.overlaps(testenv::ScreenBox::of(bubble->child_by_name(below)))) << below << " " << box;
        }
    }
    // Two bubbles for each of three markers: a name found twice in full was neither shortened nor
    // lost.
    for (const char* name : names) EXPECT_EQ(std::count(shown.begin(), shown.end(), name), 2) << name;
}

}  // namespace
