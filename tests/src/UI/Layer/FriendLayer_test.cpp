// The friend list against scripted answers: the ranking rows, the action panel, and removals
// that reload the list once every answer is in, refused ones included.
#include <gtest/gtest.h>

#include <limits>

#include "UI/Layer/FriendLayer.h"
#include "UI/Layer/WarningLayer.h"
#include "core/LayerManager.h"
#include "engine/ui/Text.h"
#include "support/DialogRpcTest.h"

namespace {

constexpr const char* kList = "node/image_dia/listview";

// Builds one friend as a JSON object of the server's answer. For example, record("2", 0, true,
// false) gives guid "2", name "友2", maxChapter 0, isRequestGift true and isSendGift false. The
// guid is pasted in unescaped, so it must hold no quotes or backslashes.
std::string record(const std::string& guid, int chapter, bool asked, bool given) {
    return R"({"guid": ")" + guid + R"(", "name": "友)" + guid + R"(", "sex": "1", "headUrl": "", "maxChapter": )" +
           std::to_string(chapter) + R"(, "totalStar": 12, "logintime": 1800000000, "isRequestGift": )" +
           (asked ? "true" : "false") + R"(, "isSendGift": )" + (given ? "true" : "false") + "}";
}

class FriendLayerTest : public testenv::DialogRpcTest {
protected:
    // Takes records already joined by commas, without the brackets. The answer is set before the
    // layer is created, so that the list request made on opening finds it.
    FriendLayer* open_list(const std::string& records) {
        answer("friend/getFriendlist", R"({"errCode": 0, "result": [)" + records + "]}");
        return open(FriendLayer::create());
    }
    // Rows count from 0, and the path must lead to a Text inside the row.
    static std::string text(FriendLayer* l, std::size_t row, const char* path) {
        return dynamic_cast<engine::Text*>(in_row(l, kList, row, path))->string();
    }
};

TEST_F(FriendLayerTest, RowsRankInTheAnswersOrderWithTheOwnRowBare) {
    // The record "p1" is the player's own row. The other three cover a friend who only asked, one
    // who asked and was given, and one who was only given.
    FriendLayer* list = open_list(record("p1", 9, false, false) + "," + record("2", 0, true, false) + "," +
                                  record("3", 4, true, true) + "," + record("4", 1, false, true));
    ASSERT_EQ(list->count(), 4u);
    // Four rows less the player's own make 3 friends.
    EXPECT_EQ(list->widget_as<engine::Text>("node/image_dia/text_friend_num")->string(), "当前好友数：3/99");
    EXPECT_EQ(text(list, 1, "info/text_stage_num"), "1");  // maxChapter 0 shows level 1
    // The third place shows its rank as an image, the fourth as a number.
    EXPECT_TRUE(in_row(list, kList, 2, "info/image_rank_num")->visible());
    EXPECT_FALSE(in_row(list, kList, 2, "info/text_rank_num")->visible());
    EXPECT_EQ(text(list, 3, "info/text_rank_num"), "4");
    EXPECT_FALSE(in_row(list, kList, 0, "image_info/button_give")->visible());

    // Asked already: only the give button, in the middle.
    press(in_row(list, kList, 1, "info"));
    EXPECT_TRUE(in_row(list, kList, 1, "image_info")->visible());
    EXPECT_FALSE(in_row(list, kList, 1, "image_info/button_demand")->visible());
    EXPECT_EQ(in_row(list, kList, 1, "image_info/button_give")->position().x, FriendLayer::kSingleX);
    // Opening another row's panel closes the first.
    press(in_row(list, kList, 2, "info"));
    EXPECT_FALSE(in_row(list, kList, 1, "image_info")->visible());
    // Friend "3" has both asked and been given a gift, so neither button is left to show.
    EXPECT_FALSE(in_row(list, kList, 2, "image_info/button_demand")->visible());
    EXPECT_FALSE(in_row(list, kList, 2, "image_info/button_give")->visible());
}

// Numbers a server sends at the ends of a whole number: the row's level and the gift's toast
// show the count one past it and the gifts left, whatever their size.
TEST_F(FriendLayerTest, ChaptersAndGiftCountsAtTheEndsOfAWholeNumberAreShownInFull) {
    constexpr int kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
    FriendLayer* list = open_list(record("p1", 9, false, false) + "," + record("2", kMax, false, false) + "," +
                                  record("3", kMin, false, false));
    // The level is maxChapter + 1 and the toast's figure is 20 - sendgiftnum. With 2147483647 the
    // level is 2147483648; with -2147483648 gifts sent the toast says 2147483668. Neither fits a
    // 32-bit int, so the sums need a wider type.
    struct Case { std::size_t row; const char* level; const char* sent; const char* toast; };
    for (const Case& c : {Case{1, "2147483648", "-2147483648", "赠送成功，今天还可\n以赠送2147483668点体力哦！"},
                          Case{2, "-2147483647", "2147483647", "赠送成功，今天还可\n以赠送-2147483627点体力哦！"}}) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(text(list, c.row, "info/text_stage_num"), c.level);
        answer("message/newMsg", std::string(R"({"errCode": 0, "result": {"sendgiftnum": )") + c.sent + "}}");
        // The give button lies in the row's action panel, which this press opens first.
        press(in_row(list, kList, c.row, "info"));
        press(in_row(list, kList, c.row, "image_info/button_give"));
        settle();
        auto* toast = dynamic_cast<WarningLayer*>(LayerManager::getInstance().get_top_layer());
        ASSERT_NE(toast, nullptr);
        EXPECT_EQ(toast->text_warning()->string(), c.toast);
        // The next case looks for its toast as the top layer, so this one must not linger there.
        settle(200);  // the toast goes
    }
}

TEST_F(FriendLayerTest, ARefusedRemovalStillReloadsTheListOnceEveryAnswerIsIn) {
    FriendLayer* list = open_list(record("p1", 9, false, false) + "," + record("2", 1, false, false) + "," +
                                  record("3", 1, false, false) + "," + record("4", 1, false, false));
    // Parameter "2" of the call carries the guid to remove, so the answer depends on the friend:
    // "3" is refused with errCode 3, while "2" and "4" succeed.
    answer_with("friend/unfriend", [](const engine::Value& params) {
        return params.get("2").to_string() == "3" ? std::string(R"({"errCode": 3, "result": null})")
                                                   : std::string(R"({"errCode": 0, "result": null})");
    });
    // This press turns on the marking of rows, and the add button then serves as the confirm
    // button.
    press(list->widget("node/image_dia/button_delete"));
    EXPECT_EQ(list->widget_as<engine::Text>("node/image_dia/button_add/text_add")->string(), "确定删除");
    // Starts at row 1, since row 0 is the player's own.
    for (std::size_t row : {1u, 2u, 3u}) press(in_row(list, kList, row, "info/panel_delete/image_select"));
    press(list->widget("node/image_dia/button_add"));
    // Straight after the confirm press the count equals the marked rows; it is back to 0 once all
    // the answers have arrived, the refused one included.
    EXPECT_EQ(list->delete_num(), 3);
    settle(20);
    EXPECT_EQ(calls_of("friend/unfriend").size(), 3u);
    // One request comes from opening the list and one from the reload: three answers cause a
    // single reload, not three.
    EXPECT_EQ(calls_of("friend/getFriendlist").size(), 2u);
    EXPECT_EQ(list->delete_num(), 0);
    // The add button has its usual label again, so a refusal does not leave the list in delete
    // mode.
    EXPECT_EQ(list->widget_as<engine::Text>("node/image_dia/button_add/text_add")->string(), "添加好友");
}

TEST_F(FriendLayerTest, ConfirmingWithNothingMarkedSendsNothing) {
    FriendLayer* list = open_list(record("p1", 9, false, false) + "," + record("2", 1, false, false));
    press(list->widget("node/image_dia/button_delete"));
    press(list->widget("node/image_dia/button_add"));
    settle(20);
    EXPECT_TRUE(calls_of("friend/unfriend").empty());
    // The single request is the one made on opening. With no removal sent there is no answer to
    // wait for and no reload, yet the confirm press still ends delete mode.
    EXPECT_EQ(calls_of("friend/getFriendlist").size(), 1u);
    EXPECT_FALSE(list->is_show_delete_panel());
}

}  // namespace
