/*
 * The hooks are static and keep no state, so none of them needs the instance; the test popup's
 * button holds a plain pointer to the popup it closes.
 */
#include "SDK/Orka/SDKUtil.h"

#include "UI/Layer/CommonPopupLayer.h"

SDKUtil& SDKUtil::getInstance() {
    static SDKUtil util;
    return util;
}

void SDKUtil::_login_callback(const std::string&, const std::string&) {}

void SDKUtil::_pay_callback(const std::string&, const std::string&) {}

void SDKUtil::_test_callback(const std::string& a, const std::string& b) {
    auto popup = CommonPopupLayer::create();
    CommonPopupLayer* p = popup.get();
    popup->showLog(a, b, "enter", [p] { p->close_self(); }, nullptr);
}
