#pragma once
#include <functional>
#include <string>

#include "UI/Layer/ModalLayer.h"

// One album card over the whole screen ("card.csb"). Mode 1 browses the owned cards with two
// arrows, a tap beside the card closes it; mode 2 reveals a card just won, closing on a tap once
// its opening has ended, and its finish callback is where the win screen goes on.
//
//   auto card = CardLayer::create();
//   card->set_cur_card("book_004");
//   card->set_show_type(CardLayer::kBrowse);
//   LayerManager::getInstance().add_layer_to_scene(card.get());
class CardLayer : public ModalLayer {
public:
    static constexpr int kBrowse = 1;
    static constexpr int kReveal = 2;

    CardLayer();
    static engine::Ptr<CardLayer> create() { return engine::make<CardLayer>(); }

    void set_cur_card(const std::string& book_id);
    void set_show_type(int show_type);
    void set_finish_callback(std::function<void()> callback) { finish_callback_ = std::move(callback); }
    void set_show_finish_callback(std::function<void()> callback) { show_finish_callback_ = std::move(callback); }
    void next_card(bool is_next);
    void close_self() override;
    void send_card_aquire_msg();

    const std::string& book_id() const { return book_id_; }
    bool can_close() const { return is_can_close_; }

protected:
    void on_frame_event(const std::string& name) override;

private:
    std::string book_id_;
    int show_type_ = kBrowse;
    bool is_can_close_ = false;
    std::function<void()> finish_callback_, show_finish_callback_;
};
