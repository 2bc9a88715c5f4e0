#include "core/CofferPayment.h"

#include "core/NativeSettings.h"
#include "core/TradeManager.h"
#include "engine/base/Log.h"

CofferPayment* CofferPayment::bridge() {
    static CofferPayment instance;
    return NativeSettings::flag(NativeSettings::section("coffer"), "present", true) ? &instance : nullptr;
}

std::string CofferPayment::getMd5() const {
    engine::Value md5 = NativeSettings::section("coffer").get("md5");
    return md5.is_string() ? md5.as_string() : TradeManager::settings().fallback_signature;
}

void CofferPayment::noSessionLogin() const { engine::log_detail("CofferPayment noSessionLogin"); }

void CofferPayment::showStartAdView() const { engine::log_detail("CofferPayment showStartAdView"); }
