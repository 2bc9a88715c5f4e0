/*
 * Lets the player pick friends from a list and sends each picked one an energy request. The
 * constructor asks the server for the friend list and wires the buttons; the answer reaches fill,
 * which filters the friends and builds the rows. candidates_ and marks_ run in parallel, and a
 * mark's visibility is itself the selection, which taps toggle and send reads back. Until an
 * answer has come, or after a failed one, the list is empty and send has nobody to write to.
 */
#include "UI/Layer/RequestEnergyLayer.h"

#include "UI/Layer/MaskLayer.h"
#include "UI/Widget/ButtonWrap.h"
#include "UI/Widget/FriendHead.h"
#include "core/AppGlobals.h"
#include "core/LayerManager.h"
#include "core/RPC.h"
#include "core/UIHelpers.h"
#include "core/UiEffects.h"
#include "engine/base/Log.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

namespace {
constexpr const char* kLayout = "mail_free_energy.csb";
constexpr const char* kList = "node/image_dia/panel_1";
constexpr double kGrowDelay = 0.1;
constexpr double kGrowBy = 100;

// A free function that touches no layer, so replies may still arrive after the dialog has gone.
void log_request_error(int status, const engine::Value&, const std::string&) {
    if (status != RPC::RPC_CALL_SUCCESS) engine::log("request error");
}
}  // namespace

RequestEnergyLayer::RequestEnergyLayer() : ServerBoundLayer("RequestEnergyLayer", kLayout, "mail_free") {
    prepare_list(widget(kList));
    RPC::get_instance().call_bind("TAMO/friend/getFriendlist", engine::Value::list({AppGlobals::instance().player_id()}),
                                  this, [this](int status, const engine::Value& answer, const std::string&) {
                                      if (status != RPC::RPC_CALL_SUCCESS) return engine::log("request error");
                                      fill(answer);
                                  });
    send_ = wire_button("node/image_dia/button_send", "Click1_Audio", [this] { send(); });
    close_ = wire_button("node/image_dia/button_close", "Ui_Cancelitem_Audio", [this] { close_self(); });
}

void RequestEnergyLayer::fill(const engine::Value& list) {
    const std::string me = AppGlobals::instance().player_id();
    if (list.is_table()) {
        // Left out are entries that are not tables, friends whose isRequestGift is set, and the
        // player's own entry.
        for (const engine::Value& f : list.as_table().sequence())
            if (f.is_table() && !f.get("isRequestGift").truthy() && f.get("guid").to_string() != me) candidates_.push_back(f);
    }
    auto* view = dynamic_cast<engine::ListView*>(widget(kList));
    if (!view) return;
    const std::size_t n = candidates_.size();
    // Rounds up to whole rows. If kPerRow were 3, seven friends would take three rows, with k
    // running from 1 to 9 and cells 8 and 9 hidden.
    for (std::size_t r = 0; r * kPerRow < n; ++r) {
        // Each row is loaded anew, because a node can stand below only one parent.
        auto row = engine::LayoutReader::load_part(kLayout, std::string(kList) + "/1");
        if (!row) return;
        for (int c = 1; c <= kPerRow; ++c) {
            const std::size_t k = r * kPerRow + c;
            engine::Widget* cell = layout_widget(row.get(), kLayout, std::to_string(c));
            if (k > n) {
                cell->set_visible(false);
                continue;
            }
            const engine::Value& f = candidates_[k - 1];
            engine::Widget* mark = layout_widget(cell, kLayout, "image_get");
            mark->set_visible(k <= kPreselected);
            // Pushed once for each shown friend in the order of k, which keeps marks_[k - 1]
            // matched to candidates_[k - 1]. Hidden cells add no mark.
            marks_.push_back(mark);
            auto* name = dynamic_cast<engine::Text*>(layout_widget(cell, kLayout, "text_name"));
            keep_on_one_line(name);
            name->set_string(f.get("name").to_string());
            FriendHead::show(dynamic_cast<engine::ImageView*>(cell), f);
            cell->set_touch_enabled(true);
            auto b = ServerBoundLayer::wrap_widget(cell);
            b->addTouchEndCallback([mark] {
                UiEffects::play("Click1_Audio");
                mark->set_visible(!mark->visible());
            });
            cells_.push_back(b);
        }
        view->push_back_item(row.get());
    }
    grow_list(view, kGrowBy, kGrowDelay);
}

// k counts from 1; 0 and anything beyond the marks built answer false, so an early return from
// fill leaves the friends without a cell unselected.
bool RequestEnergyLayer::is_selected(std::size_t k) const { return k >= 1 && k <= marks_.size() && marks_[k - 1]->visible(); }

void RequestEnergyLayer::send() {
    // Closing only starts the animation here, so the marks still hold the player's choice when the
    // loop reads them.
    close_self();
    const std::string me = AppGlobals::instance().player_id();
    for (std::size_t k = 1; k <= marks_.size(); ++k)
        if (is_selected(k))
            RPC::get_instance().call("TAMO/message/newMsg", engine::Value::list({me, candidates_[k - 1].get("guid"), 3, 0}),
                                     log_request_error);
}

// Its closing animation is "mail_free__out", ended by "mail_free_out_end".
void RequestEnergyLayer::close_self() {
    // The base would look for the stem plus "_out", with one underscore, and not find this
    // animation. The end event does follow the usual pattern, so frame_event still removes the
    // layer.
    if (!begin_close()) return;
    engine::Ptr<RequestEnergyLayer> keep(this);
    add_child(MaskLayer::create().get(), kClosingMaskZOrder);
    LayerManager::getInstance().remove_layer(this);
    timeline()->play("mail_free__out", false);
    // The list is faded separately, alongside the closing animation.
    set_list_fade_out(widget(kList));
}
