/*
 * Loads a dialog from an editor layout, plays its opening animation and takes it off the scene
 * once it has closed. The timeline drives the life cycle: its frame events enter through
 * frame_event, which turns the names built from the stem into virtual hooks and passes other names
 * on. Closing starts in close_self, is let through once by closing_, and ends in remove_self when
 * the closing animation reports its end. Widgets are found by slash-separated paths, and a path
 * that leads nowhere throws instead of yielding null.
 */
#include "UI/Layer/ModalLayer.h"

#include <stdexcept>

#include "UI/Layer/MaskLayer.h"
#include "UI/Layer/TutorialInterface.h"
#include "UI/Widget/ButtonWrap.h"
#include "core/LayerManager.h"
#include "core/UiEffects.h"
#include "engine/scene/Director.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ScrollView.h"

ModalLayer::ModalLayer(const std::string& node_name, const std::string& layout, const std::string& stem,
                       Touches touches)
    : layout_(layout), stem_(stem) {
    set_name(node_name);
    auto loaded = engine::LayoutReader::load(layout);
    root_ = loaded.root;
    timeline_ = loaded.timeline;
    add_child(root_.get(), kRootZOrder);
    root_->set_content_size(engine::Director::instance().visible_size());
    engine::Widget::update_layout(root_.get());
    timeline_->set_frame_event_callback([this](const std::string& name, int) { frame_event(name); });
    timeline_->goto_frame_and_pause(0);
    // The opening animation is optional: without one the dialog stays at frame 0, and no opening
    // end event comes to call on_open_end.
    if (timeline_->has_animation(stem_ + "_in")) timeline_->play(stem_ + "_in", false);
    if (touches != Touches::Ignore) {
        engine::TouchListener l;
        l.swallow = touches == Touches::Swallow;
        l.on_began = [](const engine::Touch&) { return true; };
        engine::Director::instance().event_dispatcher().add_touch_listener(this, std::move(l));
    }
}

// Covers a layer destroyed without going through close_self, so that the layer stack keeps no
// pointer to it.
ModalLayer::~ModalLayer() { LayerManager::getInstance().remove_layer(this); }

engine::Widget* ModalLayer::widget(const std::string& path) const { return layout_widget(root_.get(), layout_, path); }

// Walks one name per turn: "node/image_dia" looks up "node" below root, moves start to 5, then
// looks up "image_dia" and stops because no slash follows. A missing child makes n null, which
// ends the loop and leads to the throw. A trailing slash asks for a child with an empty name, so
// callers strip it.
engine::Widget* ModalLayer::layout_widget(engine::Node* root, const std::string& layout, const std::string& path) {
    engine::Node* n = root;
    std::size_t start = 0;
    while (n && start <= path.size()) {
        std::size_t slash = path.find('/', start);
        const std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        engine::Node* child = n->child_by_name(name);
        // A scroll view keeps its content in its inner container.
        if (!child)
            if (auto* scroll = dynamic_cast<engine::ScrollView*>(n)) child = scroll->inner_container()->child_by_name(name);
        n = child;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    auto* w = dynamic_cast<engine::Widget*>(n);
    if (!w) throw std::runtime_error("layout " + layout + " has no widget \"" + path + "\"");
    return w;
}

engine::Ptr<engine::Widget> ModalLayer::layout_copy(const std::string& path) const {
    auto fresh = engine::LayoutReader::load(layout_);
    const std::size_t slash = path.rfind('/');
    engine::Node* holder = slash == std::string::npos ? fresh.root.get() : layout_widget(fresh.root.get(), layout_, path.substr(0, slash));
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    engine::Node* found = holder->child_by_name(name);
    if (!found)
        if (auto* scroll = dynamic_cast<engine::ScrollView*>(holder)) found = scroll->inner_container()->child_by_name(name);
    // A list's row template may stand deeper, below its holder's containers.
    if (!found) found = holder->find_descendant(name);
    // The reference is taken before the widget leaves its parent, since the freshly loaded tree
    // goes away when this method returns.
    engine::Ptr<engine::Widget> copy(dynamic_cast<engine::Widget*>(found));
    if (!copy) throw std::runtime_error("layout " + layout_ + " has no widget \"" + path + "\"");
    copy->remove_from_parent();
    return copy;
}

engine::Ptr<ButtonWrap> ModalLayer::wrap_button(const std::string& path) const {
    auto b = ButtonWrap::create();
    b->wrap(widget(path), ButtonWrap::EASEIN);
    return b;
}

engine::Ptr<ButtonWrap> ModalLayer::wrap_button(const std::string& path, const std::string& audio,
                                                std::function<void()> on_release) const {
    auto b = wrap_button(path);
    // on_release is called without a check, so it must hold a callable; an empty std::function
    // would throw here.
    b->addTouchEndCallback([audio, on_release = std::move(on_release)] {
        UiEffects::play(audio);
        on_release();
    });
    return b;
}

engine::Ptr<ButtonWrap> ModalLayer::wrap_close_button(const std::string& path) {
    auto b = wrap_button(path);
    b->addTouchEndCallback([this] {
        UiEffects::play("Ui_Cancelitem_Audio");
        close_self();
    });
    return b;
}

// With the stem "pause", "pause_in_end" calls on_open_end and "pause_out_end" calls on_close_end
// and then removes the layer. A name such as "time_end" goes to on_frame_event.
void ModalLayer::frame_event(const std::string& name) {
    if (name == stem_ + "_in_end") on_open_end();
    else if (name == stem_ + "_out_end") {
        on_close_end();
        remove_self();
    } else {
        on_frame_event(name);
    }
}

void ModalLayer::remove_self() {
    LayerManager::getInstance().remove_layer(this);
    // The extra reference must exist before remove_from_parent, because the parent may hold the
    // last one; autorelease hands it back later.
    retain();
    autorelease();
    remove_from_parent();
}

bool ModalLayer::begin_close() {
    if (closing_) return false;
    closing_ = true;
    return true;
}

void ModalLayer::close_self() {
    if (!begin_close()) return;
    // Holds the layer through the whole method, as before_close or remove_self may drop the last
    // other reference while timeline_ is still needed.
    engine::Ptr<ModalLayer> keep(this);
    before_close();
    add_child(MaskLayer::create().get(), kClosingMaskZOrder);
    // Leaving the stack before the animation ends lets the next back key reach the layer beneath
    // instead of this closing one.
    LayerManager::getInstance().remove_layer(this);
    if (timeline_->has_animation(stem_ + "_out")) timeline_->play(stem_ + "_out", false);
    else remove_self();
}

bool ModalLayer::close_top_layer() {
    engine::Node* top = LayerManager::getInstance().get_top_layer();
    if (!top) return false;
    // Closed under a lesson that points into it, the dialog would leave the lesson's mask with
    // nothing to touch.
    if (TutorialInterface::points_into(top)) return true;
    // A top entry of another type stays open, yet the key still counts as used.
    if (auto* layer = dynamic_cast<ModalLayer*>(top)) layer->close_self();
    return true;
}
