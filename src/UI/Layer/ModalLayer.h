#pragma once
#include <functional>
#include <string>

#include "engine/scene/Scene.h"
#include "engine/ui/Timeline.h"
#include "engine/ui/Widget.h"

class ButtonWrap;

// What every dialog of the kit does alike: built from one editor layout, opened and closed by
// that layout's timeline ("<stem>_in", "<stem>_out", ended by the frame events "<stem>_in_end"
// and "<stem>_out_end"), touches claimed, and closed only through close_self.
//
//   class ItemInfoLayer : public ModalLayer {
//       ItemInfoLayer() : ModalLayer("ItemInfoLayer", "item_info.csb", "item_info") { ... }
//   };
//   LayerManager::getInstance().add_layer_to_scene(layer);
//
// close_self runs once: a mask goes over the dialog (no touch reaches it or anything beneath),
// the dialog's own entry leaves the layer stack, and the closing animation plays; its end event
// takes the dialog off the scene. A second call does nothing.
class ModalLayer : public engine::Layer {
public:
    enum class Touches {
        Swallow,  // every touch that begins is claimed and kept from what lies beneath
        PassOn,   // claimed but not swallowed: what lies beneath gets it too
        Ignore,   // no listener of the layer's own
    };
    static constexpr int kRootZOrder = 1;
    static constexpr int kClosingMaskZOrder = 5;

    // layout: the editor layout ("common_popup.csb"); stem: the animations' and events' prefix.
    ModalLayer(const std::string& node_name, const std::string& layout, const std::string& stem,
               Touches touches = Touches::Swallow);
    ~ModalLayer() override;

    virtual void close_self();
    bool is_closing() const { return closing_; }

    // What a scene's back key does first: with an entry on the layer stack, closes that layer if
    // it can be closed and no tutorial step points into it, and answers true (the key is used
    // up); with an empty stack, false.
    static bool close_top_layer();

    engine::Widget* root() const { return root_.get(); }
    engine::Timeline* timeline() const { return timeline_.get(); }
    const std::string& stem() const { return stem_; }

    // The widget at a path of child names below the root ("node/image_dia/button_close"; a scroll
    // view's content by its own names); a layout without it is a broken asset, reported with the
    // layout's and the path's names.
    engine::Widget* widget(const std::string& path) const;
    // The same below any layout's root, for the scenes that load a layout of their own.
    static engine::Widget* layout_widget(engine::Node* root, const std::string& layout, const std::string& path);
    template <class W>
    W* widget_as(const std::string& path) const;
    // A fresh copy of the layout's widget at that path, off any parent: a list's row model.
    engine::Ptr<engine::Widget> layout_copy(const std::string& path) const;
    // The button at that path, wrapped with the kit's press animation.
    engine::Ptr<ButtonWrap> wrap_button(const std::string& path) const;
    // The same, whose release plays the audio key and then runs on_release.
    engine::Ptr<ButtonWrap> wrap_button(const std::string& path, const std::string& audio,
                                        std::function<void()> on_release) const;
    // The close button at that path: "Ui_Cancelitem_Audio", then close_self.
    engine::Ptr<ButtonWrap> wrap_close_button(const std::string& path);

protected:
    // Before the mask and the closing animation (close callbacks of the dialogs that have one).
    virtual void before_close() {}
    // Frame events other than the opening's and closing's end.
    virtual void on_frame_event(const std::string& name) {}
    virtual void on_open_end() {}
    // The closing animation's end, just before the dialog takes itself off the scene.
    virtual void on_close_end() {}
    // Marks the closing begun; false when it already was (a second close does nothing).
    bool begin_close();
    // Takes the layer off its parent; it stays alive to the end of the frame, since this runs
    // inside its own timeline's callback.
    void remove_self();

private:
    void frame_event(const std::string& name);

    std::string layout_, stem_;
    engine::Ptr<engine::Widget> root_;
    engine::Ptr<engine::Timeline> timeline_;
    bool closing_ = false;
};

template <class W>
W* ModalLayer::widget_as(const std::string& path) const {
    auto* w = dynamic_cast<W*>(widget(path));
    if (!w) throw std::runtime_error("layout " + layout_ + ": \"" + path + "\" is not of the kind the dialog needs");
    return w;
}
