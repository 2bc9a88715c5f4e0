/*
 * Runs AppActivity::sandbox_paid over pairs of HTTP status and raw body, one row for each way an
 * answer can fall short. Only the first row pays: status 200, an errCode that is the whole number
 * 0 (neither 0.0 nor the text "0") and a result object whose state is the text paid.
 */
#include "core/AppActivity.h"

#include <gtest/gtest.h>

namespace {

// Only a well-formed answer of the sandbox pays: whatever else a server sends is no payment and
// breaks nothing.
TEST(AppActivitySandbox, OnlyAPaidAnswerPaysWhateverElseTheServerSends) {
    struct Case {
        int status;
        const char* body;
        bool paid;
    } cases[] = {
        {200, R"({"errCode": 0, "result": {"state": "paid"}})", true},
        {500, R"({"errCode": 0, "result": {"state": "paid"}})", false},
        {200, R"({"errCode": 3, "result": {"state": "paid"}})", false},
        {200, R"({"errCode": 0, "result": {"state": "failed"}})", false},
        {200, R"({"errCode": -1e308, "result": {"state": "paid"}})", false},
        {200, R"({"errCode": 1e300, "result": {"state": "paid"}})", false},
        {200, R"({"errCode": 0.0, "result": {"state": "paid"}})", false},
        {200, R"({"errCode": "0", "result": {"state": "paid"}})", false},
        {200, R"({"errCode": 0, "result": {"state": 5}})", false},
        {200, R"({"errCode": 0, "result": {"state": ["paid"]}})", false},
        {200, R"({"errCode": 0, "result": "paid"})", false},
        {200, R"({"errCode": 0})", false},
        {200, R"({"result": {"state": "paid"}})", false},
        {200, R"([{"errCode": 0, "result": {"state": "paid"}}])", false},
        {200, "", false},
        {200, "{\"errCode\": 0, \"result\": {\"state\": \"paid\"}", false},
    };
    for (const Case& c : cases) {
        // The first two rows share a body and differ in status, so this trace alone does not tell
        // them apart; the expected value does.
        SCOPED_TRACE(c.body);
        EXPECT_EQ(AppActivity::sandbox_paid(c.status, c.body), c.paid);
    }
}

}  // namespace
