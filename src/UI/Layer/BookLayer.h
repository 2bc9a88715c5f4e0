#pragma once
#include <vector>

#include "UI/Layer/ModalLayer.h"

namespace engine {
class ListView;
}

// The card album ("book.csb"): every card in rows of three, the owned ones in their frames with a
// "new" badge until seen, the missing ones blank with the level that yields them and a way there.
// Page 1 (nine cards) is filled at once, the other pages one frame after 0.25 s.
//
//   LayerManager::getInstance().add_layer_to_scene(BookLayer::create().get());
//
// Closing marks every owned card seen and saves the list.
class BookLayer : public ModalLayer {
public:
    static constexpr int kColumns = 3;
    static constexpr int kPageRows = 3;
    static constexpr double kLaterPages = 0.25;

    BookLayer();
    static engine::Ptr<BookLayer> create() { return engine::make<BookLayer>(); }

    void set_all_card_is_see();
    engine::ListView* list() const { return list_; }
    int pages() const;
    // Whether page p's slots have been filled.
    bool filled(int page) const;

protected:
    void before_close() override;

private:
    void fill_page(int page);
    void fill_slot(engine::Widget* slot, int k);
    void open_card(int k);
    void hint(int k, engine::Widget* slot);

    engine::ListView* list_ = nullptr;
    std::vector<engine::Node*> image_new_;
    std::vector<bool> filled_;
};
