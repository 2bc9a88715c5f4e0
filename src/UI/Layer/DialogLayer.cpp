/*
 * Plays a list of dialog lines as speech bubbles over a dark backdrop, one step per tap. The timer
 * set by start switches taps on and makes the first tap itself, so the first line takes the same
 * path as the others. Each tap ages the bubbles on screen, then pops the next line or closes the
 * layer.
 */
#include "UI/Layer/DialogLayer.h"

#include "UI/Widget/Dialog.h"
#include "engine/actions/Actions.h"
#include "engine/events/EventRouter.h"
#include "engine/scene/Director.h"
#include "engine/ui/Panel.h"

DialogLayer::DialogLayer() {
    set_name("DialogLayer");
    auto backdrop = engine::Panel::create();
    backdrop->set_background({0, 0, 0, 255});
    backdrop->set_anchor_point({0, 0});
    backdrop->set_content_size(engine::Director::instance().visible_size());
    backdrop->set_opacity(0);
    backdrop_ = backdrop;
    add_child(backdrop_.get(), 0, "dialog_backdrop");
    engine::TouchListener l;
    l.swallow = true;
    l.on_began = [](const engine::Touch&) { return true; };
    l.on_ended = [this](const engine::Touch&) { tap(); };
    engine::Director::instance().event_dispatcher().add_touch_listener(this, std::move(l));
}

// Anything but a table becomes an empty list, so the first tap goes straight to close.
void DialogLayer::init_with_config(const engine::Value& lines) { lines_ = lines.is_table() ? lines : engine::Value::table(); }

void DialogLayer::start() {
    backdrop_->run_action(engine::FadeTo::create(kFadeIn, kBackdropOpacity).get());
    schedule_once(
        [this](double) {
            touch_ = true;
            tap();
        },
        "dialog_first_line", kFirstLine);
}

std::map<int, Dialog*> DialogLayer::alive() const {
    std::map<int, Dialog*> out;
    for (const auto& [id, a] : alive_) out[id] = a.bubble.get();
    return out;
}

void DialogLayer::tap() {
    if (!touch_ || closing_) return;
    for (auto it = alive_.begin(); it != alive_.end();) {
        if (--it->second.life > 0) {
            ++it;
            continue;
        }
        engine::Ptr<Dialog> leaving = it->second.bubble;
        it = alive_.erase(it);
        leaving->with_draw();
    }
    if (++current_ > lines_.len()) close();
    else pop_line();
}

void DialogLayer::pop_line() {
    const engine::Value line = lines_[current_];
    const int id = line["id"].to_int(0);
    // A line whose id is still on screen reuses that bubble and renews its life.
    auto found = alive_.find(id);
    engine::Ptr<Dialog> bubble = found != alive_.end() ? found->second.bubble : Dialog::create();
    bubble->append_to(this);
    bubble->set_config(line);
    bubble->pop();
    alive_[id] = {line["life_span"].to_int(1), bubble};
}

void DialogLayer::close() {
    closing_ = true;
    auto leaving = std::move(alive_);
    alive_.clear();
    for (auto& [id, a] : leaving) a.bubble->with_draw();
    backdrop_->run_action(engine::FadeTo::create(kFadeOut, 0).get());
    run_action(engine::Sequence::create(engine::DelayTime::create(kFadeOut), engine::CallFunc::create([this] {
                                            engine::Ptr<DialogLayer> keep(this);
                                            // The callback is moved out before it runs, so it
                                            // cannot run twice. The extra references keep the
                                            // layer alive while the callback and the removal run
                                            // inside the layer's own action.
                                            auto finish = std::move(finish_);
                                            finish_ = [] {};
                                            if (finish) finish();
                                            retain();
                                            autorelease();
                                            remove_from_parent();
                                        }))
                   .get());
}
