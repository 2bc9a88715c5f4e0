#include "UI/Layer/SettingLayer.h"

#include <gtest/gtest.h>

#include "core/LayerManager.h"
#include "engine/ui/ListView.h"
#include "support/RewardScreenTest.h"
#include "support/ScreenBox.h"

namespace {

const std::string kPanel = "node/image_dia/";

class SettingLayerTest : public testenv::RewardScreenTest {
protected:
    engine::Ptr<SettingLayer> open() {
        auto s = SettingLayer::create();
        LayerManager::getInstance().add_layer_to_scene(s.get());
        step_frames(30);
        return s;
    }
};

// The picker's avatars stand in its frame, four a row, where a finger can reach them.
TEST_F(SettingLayerTest, ThePickersAvatarsStandInsideItsFrame) {
    using testenv::ScreenBox;
    auto s = open();
    tap(s->widget(kPanel + "panel_info/image_head"));
    step_frames(5);
    ASSERT_TRUE(s->is_show_head());
    const ScreenBox frame = ScreenBox::of(s->widget(kPanel + "image_id_dia"));
    auto* list = dynamic_cast<engine::ListView*>(s->widget(kPanel + "image_id_dia/list"));
    ASSERT_NE(list, nullptr);
    const ScreenBox view = ScreenBox::of(list);
    EXPECT_TRUE(view.inside(frame)) << "the list " << view << " stands out of the frame " << frame;
    // The rows below the first screenful scroll into view; they are never drawn over the panel.
    const auto clip = ScreenBox::clip_of(list);
    ASSERT_TRUE(clip) << "the rows past the frame are drawn over the panel";
    EXPECT_TRUE(clip->inside(frame)) << *clip;
    ASSERT_GT(list->items().size(), 0u);
    for (int c = 1; c <= SettingLayer::kHeadsPerRow; ++c) {
        const engine::Node* button = list->item(0)->child_by_name("button_" + std::to_string(c));
        ASSERT_NE(button, nullptr) << c;
        const ScreenBox b = ScreenBox::of(button);
        EXPECT_TRUE(b.inside(view)) << "avatar " << c << " at " << b << " is out of the list " << view;
    }
}

}  // namespace
