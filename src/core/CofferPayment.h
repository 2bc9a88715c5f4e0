#pragma once
#include <string>

// The desktop stand-in of the publisher's payment bridge. Section "coffer" of the native
// settings: "present" (default true) and "md5", the order signature it hands out (default the
// fallback signature of the payment settings). The two start-up notices are logged only.
class CofferPayment {
public:
    // The bridge, or null when the settings say it is absent.
    static CofferPayment* bridge();

    std::string getMd5() const;
    void noSessionLogin() const;
    void showStartAdView() const;

private:
    CofferPayment() = default;
};
