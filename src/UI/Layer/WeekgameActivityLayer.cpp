/*
 * Fills the rules dialog from the text table once, in the constructor, and closes it from its
 * button with the cancel sound.
 */
#include "UI/Layer/WeekgameActivityLayer.h"

#include "UI/Widget/ButtonWrap.h"
#include "core/ResourceManager.h"
#include "core/UiEffects.h"
#include "engine/ui/Text.h"

WeekgameActivityLayer::WeekgameActivityLayer() : ModalLayer("WeekgameActivityLayer", "weekgame_activity.csb", "activity") {
    auto text = [this](const std::string& path, const std::string& key) {
        // A key missing from the table blanks the widget, so no placeholder text of the layout
        // stays visible.
        widget_as<engine::Text>(path)->set_string(ResourceManager::getInstance().getTextStringByKey(key).value_or(""));
    };
    text("node/image_dia/text_all", "WeekgameActivityLayer_0");
    // Node, text and key share one number: for 2, "WeekgameActivityLayer_2" goes into
    // "image_2/text_2".
    for (int i = 1; i <= 3; ++i)
        text("node/image_dia/info/image_" + std::to_string(i) + "/text_" + std::to_string(i),
             "WeekgameActivityLayer_" + std::to_string(i));
    text("node/image_dia/info/text_des", "WeekgameActivityLayer_4");
    close_ = wrap_button("node/image_dia/button_close");
    close_->addTouchEndCallback([this] {
        UiEffects::play("Ui_Cancelitem_Audio");
        close_self();
    });
}
