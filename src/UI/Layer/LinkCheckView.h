#pragma once
#include <functional>

#include "core/GameKernel.h"

// Shows the kernel's connectivity check with the UI kit: a CommunicatingMask on the running scene
// while the server is asked, and a WarningLayer toast with the kernel's text when the check
// fails. A screen that runs the check installs it:
//
//   GameKernel::getInstance().set_link_check_report(LinkCheckView::report(check_cloud_copy));
class LinkCheckView {
public:
    static GameKernel::LinkCheckReport report(std::function<void()> check_remote_archive = nullptr);
};
