/*
 * Builds the dimmed waiting screen with its looping spinner, and offers a pair of functions that
 * put such a mask on the running scene and take it off.
 */
#include "UI/Layer/CommunicatingMask.h"

#include "core/ResourceManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Panel.h"

CommunicatingMask::CommunicatingMask() {
    auto dim = engine::Panel::create();
    dim->set_anchor_point(engine::Vec2(0, 0));
    dim->set_content_size(content_size());
    dim->set_background(engine::Rgba{0, 0, 0, 200});
    add_child(dim.get(), 1);
    if (auto spine = ResourceManager::getInstance().getSpineByKey("SPINE_NETWORK", 1.0)) {
        engine::Size visible = engine::Director::instance().visible_size();
        spine->set_position(visible.width / 2, visible.height / 2);
        spine->set_animation(0, "loading_net", true);
        add_child(spine.get(), 1);
        spinner_ = spine.get();
    }
}

CommunicatingMask::OnScene CommunicatingMask::on_running_scene() {
    // Both lambdas hold this one pointer, so hide finds the mask that show made. After a hide it
    // is empty and another hide does nothing; the parent check covers a mask already taken off its
    // scene.
    auto mask = std::make_shared<engine::Ptr<CommunicatingMask>>();
    auto show = [mask] {
        engine::Scene* scene = engine::Director::instance().running_scene();
        if (!scene) return;
        *mask = create();
        scene->add_child(mask->get(), kSceneZOrder);
    };
    auto hide = [mask] {
        if (*mask && (*mask)->parent()) (*mask)->remove_from_parent();
        *mask = nullptr;
    };
    return {show, hide};
}
