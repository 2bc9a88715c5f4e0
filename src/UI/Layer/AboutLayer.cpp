/*
 * Holds the layout's timeline at frame 0 and makes the close button play the cancel sound before
 * it closes the panel.
 */
#include "UI/Layer/AboutLayer.h"

#include "UI/Widget/ButtonWrap.h"
#include "core/UiEffects.h"

AboutLayer::AboutLayer() : ModalLayer("AboutLayer", "about.csb", "about") {
    timeline()->goto_frame_and_pause(0);
    auto close = ButtonWrap::create();
    close->wrap(widget("node/image_dia/button_close"), ButtonWrap::EASEIN);
    close->addTouchEndCallback([this] {
        UiEffects::play("Ui_Cancelitem_Audio");
        close_self();
    });
}
