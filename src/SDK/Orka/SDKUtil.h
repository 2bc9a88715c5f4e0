#pragma once
#include <string>

// Hooks that native code may call by name. The login and pay hooks do nothing; the test hook
// shows its two texts in a developer log popup.
class SDKUtil {
public:
    static SDKUtil& getInstance();

    static void _login_callback(const std::string& a, const std::string& b);
    static void _pay_callback(const std::string& a, const std::string& b);
    // Title a, text b, button "enter", whose press closes the popup.
    static void _test_callback(const std::string& a, const std::string& b);

private:
    SDKUtil() = default;
};
