/*
 * Checks the answers JavaUtils gives by itself while no native table is installed, and that a
 * function from an installed table replaces them. The installed table is shared state that
 * outlives a case, so the fixture installs nil after each one; otherwise a leftover table would
 * answer in place of the fallbacks.
 */
#include "GameEx/Foundations/Utils/JavaUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "core/ProcessRandom.h"
#include "support/TestEnv.h"

using engine::Value;

class JavaUtilsTest : public testenv::EngineTest {
protected:
    void TearDown() override {
        JavaUtils::install(Value());
        EngineTest::TearDown();
    }
};

TEST_F(JavaUtilsTest, FallbackIdsHaveTheirShapes) {
    std::string device = JavaUtils::get_device_id();
    EXPECT_EQ(device[0], '-');
    // Exactly two dashes, one of them leading, so the account is whatever follows the last dash.
    EXPECT_EQ(std::count(device.begin(), device.end(), '-'), 2);
    std::string imei = JavaUtils::get_imei();
    EXPECT_FALSE(imei.empty());
    EXPECT_TRUE(std::all_of(imei.begin(), imei.end(), [](unsigned char c) { return std::isdigit(c); }));
}

TEST_F(JavaUtilsTest, FallbackDeviceAccountIsASecretOfLettersAndDigitsNoSeedRepeats) {
    auto drawn = [] {
        // Seeding alike before both draws would make a value taken from ProcessRandom come out the
        // same twice, so differing results show the account has another source.
        ProcessRandom::seed(42);
        std::string id = JavaUtils::get_device_id();
        return id.substr(id.rfind('-') + 1);
    };
    std::string first = drawn();
    EXPECT_NE(drawn(), first);
    EXPECT_EQ(first.size(), 22u);
    EXPECT_TRUE(std::all_of(first.begin(), first.end(), [](unsigned char c) { return std::isalnum(c); }));
}

TEST_F(JavaUtilsTest, FallbackLogFormatsTagAndContent) {
    JavaUtils::log("pay", "start");
    EXPECT_TRUE(logged("//pay//  start"));
}

TEST_F(JavaUtilsTest, ANativeTableStaysInPlace) {
    JavaUtils::install(Value::record({{"get_device_id", Value(engine::ValueFunction([](const engine::Args&) {
                                           return Value("native-id");
                                       }))}}));
    EXPECT_EQ(JavaUtils::get_device_id(), "native-id");
    JavaUtils::install(Value());
    EXPECT_EQ(JavaUtils::get_device_id()[0], '-');
}
