/*
 * Turns property changes and messages into calls of the two functions a member must supply,
 * skin_for and lost_layer. The layers hook selects the skin, while the layer message starts the
 * loss effect. Members install a hook table and register the rows from layered_listeners in their
 * own constructors.
 */
#include "GameEx/Components/Visuals/LayeredSugarVisual.h"

#include "GameEx/Components/Sugars/SugarMessages.h"
#include "GameEx/Components/Visuals/VisualMessages.h"
#include "GameEx/Foundations/ObjectMessages.h"
#include "GameEx/Foundations/PropertyParam.h"

const HookTable& LayeredSugarVisual::hook_table() {
    static const HookTable table(GameObject::hook_table(),
                                 {{"after_set_layers", handler_of<&LayeredSugarVisual::after_set_layers>()}});
    return table;
}

const HookTable& LayeredSugarVisual::box_hook_table() {
    // Built on top of hook_table, so a member that takes this table has the layers hook too.
    static const HookTable table(hook_table(),
                                 {{"after_set_width", handler_of<&LayeredSugarVisual::after_set_width>()},
                                  {"after_set_height", handler_of<&LayeredSugarVisual::after_set_height>()}});
    return table;
}

// No hooks are installed here: skin_for is still pure virtual while this constructor runs, so a
// layers hook could not be served yet. The hint names are kept as pointers and must outlive the
// view, as string literals do.
LayeredSugarVisual::LayeredSugarVisual(const char* body_key, int body_z, const char* idle, const char* hint_on,
                                       const char* hint_off, double box_unit)
    : SugarVisual(body_key, body_z), n_box_unit_(box_unit), hint_on_(hint_on), hint_off_(hint_off) {
    body()->set_animation(0, idle, true);
}

// Returns the rows without registering them, so that a member can add its own first.
ListenerConfig LayeredSugarVisual::layered_listeners(bool with_reset) {
    ListenerConfig rows = attachment_listeners();
    const Handler nothing = handler_of<&LayeredSugarVisual::on_nothing>();
    rows.push_back({msg::kRemoveStarted, {nothing, nullptr}});
    rows.push_back({msg::kRemoveFinished, {nothing, nullptr}});
    rows.push_back({msg::kLayerReduce, {handler_of<&LayeredSugarVisual::on_layer_reduce>(), nullptr}});
    if (with_reset) rows.push_back({msg::kReset, {handler_of<&LayeredSugarVisual::on_reset>(), nullptr}});
    rows.push_back({msg::kHighlightOn, {handler_of<&LayeredSugarVisual::on_highlight_on>(), nullptr}});
    rows.push_back({msg::kHighlightOff, {handler_of<&LayeredSugarVisual::on_highlight_off>(), nullptr}});
    return rows;
}

void LayeredSugarVisual::after_set_layers(Message& message) {
    const int layers = message.property()->x_new_value.to_int(0);
    if (layers > 0) body()->set_skin(skin_for(layers));
}

void LayeredSugarVisual::after_set_width(Message& message) {
    // The unit is the divisor, so a member that uses the box table must pass one other than the
    // default 0. With a unit of 120, width 60 gives 0.5.
    set_scale_x(message.property()->x_new_value.to_number(n_box_unit_) / n_box_unit_);
}

void LayeredSugarVisual::after_set_height(Message& message) {
    set_scale_y(message.property()->x_new_value.to_number(n_box_unit_) / n_box_unit_);
}

void LayeredSugarVisual::on_layer_reduce(Message&) { lost_layer(); }

void LayeredSugarVisual::on_reset(Message&) { n_reduce_count_ = 0; }

void LayeredSugarVisual::on_highlight_on(Message&) {
    // Without an animation name the body is left alone and only the flag changes.
    if (hint_on_)
        highlight_on(0, hint_on_);
    else
        b_hint_noted_ = true;
}

void LayeredSugarVisual::on_highlight_off(Message&) {
    if (hint_off_)
        highlight_off(0, hint_off_);
    else
        b_hint_noted_ = false;
}
