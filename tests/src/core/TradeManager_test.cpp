/*
 * Checks a purchase from the request to its single outcome. A started purchase raises a mask,
 * sends an order to the server and hands the bill number from the answer to the native payment; a
 * payment event then grants or fails it and the mask comes down. The first fixture scripts the
 * server's answers and replaces payment, mask and popup with hooks that record their use. The
 * second one runs the real mask and popup on a scene, with orders that cannot succeed.
 * TradeManager is shared by all tests, so both fixtures call start() before and after each test to
 * end whatever is still running.
 */
#include "core/TradeManager.h"

#include <gtest/gtest.h>

#include "UI/Layer/CommonPopupLayer.h"
#include "UI/Layer/MaskLayer.h"
#include "core/AccountDriverTourist.h"
#include "core/LayerManager.h"
#include "core/AccountManager.h"
#include "core/NativeSettings.h"
#include "core/RemoteArchiveManager.h"
#include "core/TalkingData.h"
#include "engine/events/EventRouter.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SaveQueue.h"
#include "engine/scene/Director.h"
#include "engine/ui/Text.h"
#include "support/ScriptedRpc.h"
#include "support/UiTest.h"

using engine::Value;

namespace {

constexpr const char* kOrder = "sns/createOrder";

// The three texts handed to the native payment, in the order of its arguments.
struct Pay {
    std::string index, extra, bill;
};

class TradeTest : public testenv::ScriptedRpcTest {
protected:
    // The base fixture comes first, as the scripted answers below build on it. The hooks capture
    // this fixture, and the default answers let an order succeed with bill B-1 until a test
    // replaces them.
    void SetUp() override {
        ScriptedRpcTest::SetUp();
        AccountManager::getInstance().load_driver(std::make_shared<AccountDriverTourist>());
        RemoteArchiveManager::getInstance().clear();
        trade().start();
        trade().set_native_pay([this](const std::string& i, const std::string& e, const std::string& b) {
            pays_.push_back({i, e, b});
        });
        // The mask hooks count up and down, so 0 means that each raised mask was lifted. The popup
        // hook keeps its callback instead of running it, which leaves the moment of closing to the
        // test.
        trade().set_ui({[this] { ++masks_; }, [this] { --masks_; }, [this](TradeManager::Callback after) {
                            ++popups_;
                            after_popup_ = std::move(after);
                        }});
        answer(kOrder, R"({"errCode": 0, "result": "B-1"})");
        answer("account/loadArchive", R"({"errCode": 0, "result": ""})");
        answer("account/archive", R"({"errCode": 0, "result": null})");
    }
    void TearDown() override {
        trade().start();  // ends a purchase the test left running, while its mask hooks still live
        // The hooks point into this fixture, which is destroyed after the test, while the manager
        // lives on.
        trade().set_native_pay(nullptr);
        trade().set_ui({});
        trade().set_cloud_check(nullptr);
        RemoteArchiveManager::getInstance().clear();
        AccountManager::getInstance().load_driver(nullptr);
        ScriptedRpcTest::TearDown();
    }
    static TradeManager& trade() { return TradeManager::getInstance(); }
    static void raise(const char* event) { engine::Director::instance().event_dispatcher().dispatch_custom(event); }
    // Gives the result of start_pay, where true means refused and false means started, hence the
    // ASSERT_FALSE around purchases that should go ahead. Outcomes are appended to one text, so a
    // callback that ran twice would show up.
    bool buy(const Value& description, const Value& price) {
        return trade().start_pay(description, price, [this] { outcomes_ += "granted;"; },
                                 [this] { outcomes_ += "failed;"; });
    }
    std::vector<Pay> pays_;
    std::string outcomes_;
    int masks_ = 0;
    int popups_ = 0;
    TradeManager::Callback after_popup_;
};

TEST_F(TradeTest, EachProductIsOrderedPaidAndGrantedOnce) {
    const std::string signature = TradeManager::settings().fallback_signature;
    ASSERT_EQ(signature.size(), 32u);
    int row = 0;
    for (const TradeManager::Product& p : TradeManager::products()) {
        // A row without a charge code cannot be bought; a later test checks that it is refused.
        if (!p.charge_code) continue;
        SCOPED_TRACE(p.description);
        ++row;
        pays_.clear();
        outcomes_.clear();
        // Recorded calls are not cleared between products, so the new order is found by comparing
        // with the count before it.
        const std::size_t orders = calls_of(kOrder).size();
        ASSERT_FALSE(buy(p.description, 6.0));
        EXPECT_EQ(masks_, 1);
        settle();
        auto order = calls_of(kOrder);
        ASSERT_EQ(order.size(), orders + 1);
        const Value& sent = order.back();
        EXPECT_EQ(sent.get("1").to_string(), "p1");
        EXPECT_EQ(sent.get("2").to_string(), p.charge_code);
        EXPECT_EQ(sent.get("3").to_number(), 6);
        // The price is 6 for every product in this loop and this field is 60 each time, so it
        // follows the price and not the product.
        EXPECT_EQ(sent.get("4").to_number(), 60);
        EXPECT_EQ(sent.get("5").to_number(), 1);
        EXPECT_EQ(sent.get("6").to_string(), signature);
        EXPECT_EQ(sent.get("7").to_number(), 1);
        ASSERT_EQ(pays_.size(), 1u);
        EXPECT_EQ(pays_[0].index, p.index);
        EXPECT_EQ(pays_[0].extra, "asd");
        EXPECT_EQ(pays_[0].bill, "B-1");
        // Odd rows end with success and even rows with a provide failure. Both must grant, since
        // both expect the same outcome below.
        raise(row % 2 ? TradeManager::PAY_SUCCESS : TradeManager::PAY_PROVIDE_FAILURE);
        raise(TradeManager::PAY_SUCCESS);  // a second event of the same payment grants nothing more
        settle();
        EXPECT_EQ(outcomes_, "granted;");
        EXPECT_FALSE(trade().is_trading());
        EXPECT_EQ(masks_, 0);
        EXPECT_EQ(trade().order_billno(), "");
    }
    // Shows that the loop did not pass by skipping its rows.
    EXPECT_EQ(row, 17);
    // The report file is written in the background, so it is read only after the wait.
    engine::SaveQueue::wait(TalkingData::bridge()->file_path());
    auto reports = engine::FileUtils::read_file(TalkingData::bridge()->file_path());
    ASSERT_TRUE(reports);
    EXPECT_NE(reports->find(R"("call":"sendOnChargeSuccess","args":["B-1"])"), std::string::npos) << *reports;
}

TEST_F(TradeTest, AFewSecondsAfterAPaymentTheCloudCopyIsUploadedOnce) {
    ASSERT_FALSE(buy("60钻石", 6));
    settle();
    raise(TradeManager::PAY_SUCCESS);
    settle();
    const std::size_t uploads = calls_of("account/archive").size();  // the first login's own upload
    // The upload is delayed: nothing after 30 frames, and exactly one more within the next 60.
    step_frames(30);
    EXPECT_EQ(calls_of("account/archive").size(), uploads);
    step_frames(60);
    EXPECT_EQ(calls_of("account/archive").size(), uploads + 1);
}

TEST_F(TradeTest, RefusedPurchasesStartNothing) {
    struct Case {
        const char* name;
        Value description, price;
    };
    const Case cases[] = {
        {"a description that is not a text", Value(60), Value(6)},
        {"a price that is not a number", Value("60钻石"), Value("6")},
        {"a negative price", Value("60钻石"), Value(-6)},
        {"not in the tables", Value("99钻石"), Value(6)},
        {"the row without a charge code", Value("25金币"), Value(1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // True means refused. No order is sent, no mask is raised and neither callback runs, so
        // the caller has to act on the returned value.
        EXPECT_TRUE(buy(c.description, c.price));
    }
    settle();
    EXPECT_TRUE(calls_of(kOrder).empty());
    EXPECT_EQ(masks_, 0);
    EXPECT_EQ(outcomes_, "");

    ASSERT_FALSE(buy("180钻石", 18));
    // The 180 purchase is still waiting for its order, so a second one is refused and the only
    // order sent belongs to the first.
    EXPECT_TRUE(trade().pay_buy_currency("300钻石", 30, nullptr, nullptr));
    settle();
    EXPECT_EQ(calls_of(kOrder).size(), 1u);
    EXPECT_EQ(calls_of(kOrder)[0].get("2").to_string(), "180jewel");
}

TEST_F(TradeTest, TheEndsOfAPurchaseWithNothingPaid) {
    struct Case {
        const char* name;
        bool order_fails;
        bool cloud_covers;
        const char* event;
        const char* outcome;
    };
    const Case cases[] = {
        {"the order fails", true, false, nullptr, "failed;"},
        {"the payment fails", false, false, TradeManager::PAY_FAILURE, "failed;"},
        {"the login expired", false, false, TradeManager::LOGIN_EXPIRED, "failed;"},
        {"the cloud copy replaced the save", false, true, nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pays_.clear();
        outcomes_.clear();
        if (c.order_fails) fail(kOrder);
        else answer(kOrder, R"({"errCode": 0, "result": "B-2"})");
        // The hook stands in for the comparison with the cloud copy and must call one of its two
        // callbacks: done lets the purchase go on, covered ends it.
        trade().set_cloud_check([&](TradeManager::Callback done, TradeManager::Callback covered) {
            if (c.cloud_covers) covered();
            else done();
        });
        ASSERT_FALSE(buy("体力礼包", 12));
        settle();
        // The native payment is reached only when the order succeeded and the cloud copy did not
        // replace the save.
        EXPECT_EQ(pays_.size(), c.order_fails || c.cloud_covers ? 0u : 1u);
        if (c.event) raise(c.event);
        settle();
        // When the save was replaced, neither callback runs and the outcome stays empty, but the
        // trade still ends and its mask is lifted.
        EXPECT_EQ(outcomes_, c.outcome);
        EXPECT_FALSE(trade().is_trading());
        EXPECT_EQ(masks_, 0);
        raise(TradeManager::PAY_SUCCESS);  // too late: nothing runs
        settle();
        EXPECT_EQ(outcomes_, c.outcome);
    }
}

TEST_F(TradeTest, AResultEventBeforeThePaymentOfTheOrderIsIgnored) {
    raise(TradeManager::PAY_SUCCESS);  // with no purchase at all
    // The order stays unanswered until complete_session is called below, which keeps the purchase
    // in the state before any payment.
    hold(kOrder);
    ASSERT_FALSE(buy("新手礼包", 6));
    raise(TradeManager::PAY_SUCCESS);  // while the order is still out
    settle();
    EXPECT_EQ(outcomes_, "");
    EXPECT_TRUE(trade().is_trading());
    EXPECT_EQ(trade().pay_result(), TradeManager::NONE);
    EXPECT_TRUE(logged("ignored"));
    RPC::get_instance().complete_session(held_sessions()[0], RPC::RPC_CALL_SUCCESS, R"({"errCode": 0, "result": "B-3"})");
    settle();
    ASSERT_EQ(pays_.size(), 1u);
    raise(TradeManager::PAY_FAILURE);
    settle();
    // The two early successes were not remembered: once the payment is really out, only its own
    // event decides, and here that is a failure.
    EXPECT_EQ(outcomes_, "failed;");
}

TEST_F(TradeTest, TheScreensFailurePopupComesBeforeTheirCallback) {
    fail(kOrder);
    bool failed = false;
    // pay_buy_currency puts the failure popup in front of the caller's callback, whereas
    // start_pay, used by buy(), runs it directly.
    ASSERT_FALSE(trade().pay_buy_currency("复活", 2, nullptr, [&] { failed = true; }));
    settle();
    EXPECT_EQ(popups_, 1);
    EXPECT_FALSE(failed);
    after_popup_();
    EXPECT_TRUE(failed);
}

TEST_F(TradeTest, PaymentSettingsAreReadFromTheirFile) {
    // Both files are written before the purchase starts, so the order carries their values: the
    // signature goes into field 6 and the environment into field 7, which is 1 in the test of the
    // products and 0 here.
    write_module("config.payment_settings", R"({"environment": 0, "fallback_signature": "0123456789abcdef0123456789abcdef"})");
    ASSERT_TRUE(engine::FileUtils::write_file_atomic(data_dir_ + NativeSettings::kFileName,
                                                     R"({"coffer": {"present": false}})"));
    ASSERT_FALSE(buy("宝藏礼包", 30));
    settle();
    const Value sent = calls_of(kOrder).at(0);
    EXPECT_EQ(sent.get("2").to_string(), "Treasure");
    EXPECT_EQ(sent.get("6").to_string(), "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(sent.get("7").to_number(), 0);
    EXPECT_EQ(pays_.at(0).index, "15");
}

}  // namespace

namespace {

// The kit's own mask and popup on a running scene.
class TradeUiTest : public testenv::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        RPC::get_instance().set_endpoint(std::nullopt);  // every order fails
        RPC::get_instance().init();
        TradeManager::getInstance().start();
    }
    void TearDown() override {
        TradeManager::getInstance().start();
        UiTest::TearDown();
    }
    // Checks the type and the z order together, so that a mask placed by some other layer is not
    // counted.
    int masks() const {
        int n = 0;
        for (const auto& child : scene->children())
            n += dynamic_cast<MaskLayer*>(child.get()) && child->local_z_order() == TradeManager::kMaskZOrder;
        return n;
    }
};

TEST_F(TradeUiTest, AFailedPurchaseLiftsItsMaskAndShowsThePopupWhoseButtonRunsTheCallback) {
    bool failed = false;
    ASSERT_FALSE(TradeManager::getInstance().pay_buy_currency("60钻石", 6, nullptr, [&] { failed = true; }));
    // The mask is up as soon as the call returns, before a frame has run, so that no further tap
    // can reach the screen below.
    EXPECT_EQ(masks(), 1);
    step_frames(30);
    EXPECT_EQ(masks(), 0);
    auto* popup = dynamic_cast<CommonPopupLayer*>(LayerManager::getInstance().get_top_layer());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->text_title()->string(), "支付失败");
    EXPECT_EQ(popup->text_word()->string(), "支付失败,请重试");
    EXPECT_EQ(popup->text_get()->string(), "确定");
    EXPECT_FALSE(failed);
    tap(popup->get_button()->getImage());
    // The callback and the closing of the popup are checked after these frames, which leave time
    // for the layer to go away.
    step_frames(60);
    EXPECT_TRUE(failed);
    EXPECT_EQ(LayerManager::getInstance().get_top_layer(), nullptr);
}

TEST_F(TradeUiTest, EitherWayOutOfTheFailurePopupRunsTheCallbackOnce) {
    struct Way { const char* name; bool back_key; };
    for (const Way way : {Way{"button", false}, Way{"back key", true}}) {
        int failed = 0;
        ASSERT_FALSE(TradeManager::getInstance().pay_buy_currency("60钻石", 6, nullptr, [&] { ++failed; })) << way.name;
        step_frames(30);
        auto* popup = dynamic_cast<CommonPopupLayer*>(LayerManager::getInstance().get_top_layer());
        ASSERT_NE(popup, nullptr) << way.name;
        if (way.back_key) back_key();
        else tap(popup->get_button()->getImage());
        EXPECT_EQ(failed, 1) << way.name;
        // This second press comes while the popup may still be closing. It must neither run the
        // callback again nor leave a layer behind.
        back_key();
        step_frames(60);
        EXPECT_EQ(failed, 1) << way.name << ": a second close runs nothing";
        EXPECT_EQ(LayerManager::getInstance().get_top_layer(), nullptr) << way.name;
    }
}

}  // namespace
