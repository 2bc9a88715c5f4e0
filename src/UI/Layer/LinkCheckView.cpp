#include "UI/Layer/LinkCheckView.h"

#include <memory>

#include "UI/Layer/CommunicatingMask.h"
#include "UI/Layer/WarningLayer.h"
#include "core/LayerManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

GameKernel::LinkCheckReport LinkCheckView::report(std::function<void()> check_remote_archive) {
    // Shared by the copies of the report, so the answer takes down the mask the question put up.
    auto mask = std::make_shared<engine::Ptr<CommunicatingMask>>();
    GameKernel::LinkCheckReport r;
    r.waiting = [mask] {
        engine::Scene* scene = engine::Director::instance().running_scene();
        if (!scene) return;
        *mask = CommunicatingMask::create();
        scene->add_child(mask->get(), CommunicatingMask::kSceneZOrder);
    };
    r.done = [mask] {
        if (*mask && (*mask)->parent()) (*mask)->remove_from_parent();
        *mask = nullptr;
    };
    r.failed = [](const std::string& text) {
        if (!engine::Director::instance().running_scene()) return;
        auto toast = WarningLayer::create();
        toast->set_text_string(text);
        LayerManager::getInstance().add_layer_to_scene(toast.get());
    };
    r.check_remote_archive = std::move(check_remote_archive);
    return r;
}
