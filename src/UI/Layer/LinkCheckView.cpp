#include "UI/Layer/LinkCheckView.h"

#include "UI/Layer/CommunicatingMask.h"
#include "UI/Layer/WarningLayer.h"
#include "core/LayerManager.h"
#include "engine/scene/Director.h"

GameKernel::LinkCheckReport LinkCheckView::report(std::function<void()> check_remote_archive) {
    // The copies of the report share one mask, so the answer takes down the mask the question put up.
    CommunicatingMask::OnScene mask = CommunicatingMask::on_running_scene();
    GameKernel::LinkCheckReport r;
    r.waiting = mask.show;
    r.done = mask.hide;
    r.failed = [](const std::string& text) {
        if (!engine::Director::instance().running_scene()) return;
        auto toast = WarningLayer::create();
        toast->set_text_string(text);
        LayerManager::getInstance().add_layer_to_scene(toast.get());
    };
    r.check_remote_archive = std::move(check_remote_archive);
    return r;
}
