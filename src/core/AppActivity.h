#pragma once
#include <string>

// The activity's static operations on desktop. "game_pay" is the sandbox payment: no real money
// changes hands. It asks the game server's sandbox to mark the order paid, then raises the
// result event that section "coffer" of the native settings chooses in "result" ("PAY_SUCCESS"
// by default, or "PAY_PROVIDE_FAILURE", "LOGIN_EXPIRED", "PAY_FAILURE"); a sandbox that does not
// mark the order paid raises "PAY_FAILURE", and "PAY_FAILURE", like any other value there (logged
// as an error), asks the sandbox nothing.
class AppActivity {
public:
    // Product index, the fixed text the manager passes, and the bill of the order being paid
    // (the native payment service knows its order; the stand-in is told).
    static void game_pay(const std::string& product_index, const std::string& extra, const std::string& bill);

    // "game_exit": the app quits (on desktop the frame loop ends).
    static void game_exit();

    // Whether the sandbox's answer (its HTTP status and body) marks the order paid; any other
    // answer, of whatever shape, does not.
    static bool sandbox_paid(int status, const std::string& body);

private:
    static void raise(const std::string& event);
};
