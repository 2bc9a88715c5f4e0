/*
 * Lays out empty rows for all the player's cards, then fills them with pictures a page at a time.
 * A slot number k, counted from 1, ties everything together: it is the card's place in the
 * player's list, its index in image_new_ and, through row and column, its position on screen. A
 * tap on an owned card opens CardLayer, a tap on a missing one opens a bubble that can jump to the
 * level yielding it. Seen marks go into the player's records and are saved when the album closes.
 */
#include "UI/Layer/BookLayer.h"

#include "GameEx/Foundations/Utils/GlobalHelpers.h"
#include "UI/Layer/CardLayer.h"
#include "UI/Layer/CommonPopupLayer.h"
#include "UI/Layer/UnlockLayer.h"
#include "UI/Layer/RoleInfoLayer.h"
#include "UI/Widget/ButtonWrap.h"
#include "core/Book_Data.h"
#include "core/GameKernel.h"
#include "core/LayerManager.h"
#include "core/Mission_Data.h"
#include "core/Player.h"
#include "core/ResourceManager.h"
#include "core/Role_Data.h"
#include "core/UIHelpers.h"
#include "core/UiEffects.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

using engine::Value;

namespace {
const std::string kPanel = "node/image_dia/";
constexpr const char* kHint = "某些关卡满星通关必获得纪念册卡片";
constexpr double kHintBelowTop = 220;  // between the raised title and the list
const Value& cards() { return Player::getInstance().get_player_book_info_vector(); }
int card_count() { return static_cast<int>(cards().len()); }
Value row_of(int k) { return Book_Data::getInstance().get_book_info_by_id(cards().get(k).get("book_id").to_string()); }
// Goes from the card to its book row, then to the mission that yields it, and reads that mission's
// level number.
int level_of(int k) {
    return Mission_Data::getInstance().get_mission_info_by_id(row_of(k).get("generate_mission_id").to_string()).get("mission_level").to_int();
}
std::string text_key(const char* key, const char* fallback) {
    return ResourceManager::getInstance().getTextStringByKey(key).value_or(fallback);
}
}  // namespace

BookLayer::BookLayer() : ModalLayer("book_layer", "book.csb", "book") {
    list_ = widget_as<engine::ListView>(kPanel + "panel_book");
    list_->set_clip_rect(engine::Rect(0, 0, list_->content_size().width, list_->content_size().height));
    list_->remove_all_items();
    // Rounds up, so 10 cards make 12 / 3 = 4 rows.
    const int rows = (card_count() + kColumns - 1) / kColumns;
    for (int r = 0; r < rows; ++r) list_->push_back_item(layout_copy(kPanel + "panel_book/list").get());
    // One entry more than there are cards, because slots count from 1 and index 0 is unused. An
    // entry stays null until its page is filled, so readers must test it.
    image_new_.assign(card_count() + 1, nullptr);
    filled_.assign(pages() + 1, false);
    fill_page(1);
    for (int p = 2; p <= pages(); ++p)
        schedule_once([this, p](double) { fill_page(p); }, "book_page_" + std::to_string(p), kLaterPages + 0.016);
    // Runs at 0.3 s, later than the page fills at 0.266 s, and makes the scrolled area 50 taller.
    schedule_once(
        [this](double) {
            engine::Size inner = list_->inner_size();
            list_->set_inner_size({inner.width, inner.height + 50});
        },
        "book_grow", 0.3);

    auto* title = widget(kPanel + "text_title");
    title->set_position(title->position().x, title->position().y + 40);
    auto hint_line = engine::Text::create();
    hint_line->set_string(kHint);
    hint_line->set_font_size(40);
    hint_line->set_color({120, 120, 120});
    // kPanel ends in a slash for building child paths; without it the path names the dialog
    // itself.
    engine::Widget* dialog = widget(kPanel.substr(0, kPanel.size() - 1));
    // The offset is taken from the dialog's height, so the line keeps its distance from the top: a
    // height of 1000 puts it at 780.
    hint_line->set_position(490, dialog->content_size().height - kHintBelowTop);
    dialog->add_child(hint_line.get(), 1);

    wrap_close_button(kPanel + "button_close");
    RoleInfoLayer::add_role_animation(widget("node/node_role"), "card");
    // Closed before then, the album shows no more and its lesson waits for the next opening.
    schedule_once(
        [this](double) {
            if (!is_closing()) TRIGGER_EVENT("BOOK_LAYER_SHOW");
        },
        "book_show", 0.3);
}

// Nine cards fill a page and a partial page counts: 10 cards give 18 / 9 = 2.
int BookLayer::pages() const { return (card_count() + kColumns * kPageRows - 1) / (kColumns * kPageRows); }
bool BookLayer::filled(int page) const { return page >= 1 && page < static_cast<int>(filled_.size()) && filled_[page]; }

// Page 2 covers rows 4 to 6 and so cards 10 to 18. The list's own items count from 0, hence r - 1.
// The last page may have fewer than three rows, and the first missing row ends the loop.
void BookLayer::fill_page(int page) {
    for (int r = kPageRows * (page - 1) + 1; r <= kPageRows * page; ++r) {
        auto* row = list_->item(static_cast<std::size_t>(r - 1));
        if (!row) break;
        for (int c = 1; c <= kColumns; ++c)
            fill_slot(dynamic_cast<engine::Widget*>(row->child_by_name("card_" + std::to_string(c))), kColumns * (r - 1) + c);
    }
    filled_[page] = true;
}

void BookLayer::fill_slot(engine::Widget* slot, int k) {
    // The last row can have more slots than cards: with 10 cards, slots 11 and 12 are hidden and
    // get no button.
    if (k > card_count()) {
        slot->set_visible(false);
        return;
    }
    Value record = cards().get(k);
    Value row = row_of(k);
    const bool owned = record.get("is_get").truthy();
    auto* picture = dynamic_cast<engine::ImageView*>(slot->child_by_name("image_role"));
    picture->load_texture(row.get("res_key").to_string());
    picture->set_visible(owned);
    image_new_[k] = slot->child_by_name("image_new");
    image_new_[k]->set_visible(owned && !record.get("is_see").truthy());
    auto* frame = dynamic_cast<engine::ImageView*>(slot);
    // The frame shows ownership: an owned card gets the frame of its rank, taken as 1 when the row
    // has none, and a missing card gets the locked frame.
    frame->load_texture(owned ? Book_Data::getInstance().get_rank_res_by_res(row.get("books_rank").to_int(1)).value_or("")
                              : Book_Data::getInstance().get_book_unlock_res());
    dynamic_cast<engine::Text*>(slot->child_by_name("text_num"))->set_string("NO." + std::to_string(level_of(k)));
    auto wrap = ButtonWrap::create();
    wrap->wrap(slot, ButtonWrap::EASEIN);
    wrap->addTouchEndCallback([this, k, slot] {
        UiEffects::play("Click1_Audio");
        // Ownership is read again at the press, so it need not match what was drawn when the slot
        // was filled.
        if (cards().get(k).get("is_get").truthy()) open_card(k);
        else hint(k, slot);
    });
}

void BookLayer::open_card(int k) {
    Value record = cards().get(k);
    // Marked before the card opens, so the finish callback below finds it seen and hides its
    // badge. Nothing is saved here; that waits for before_close.
    record.set("is_see", true);
    auto card = CardLayer::create();
    card->set_cur_card(record.get("book_id").to_string());
    card->set_show_type(CardLayer::kBrowse);
    LayerManager::getInstance().add_layer_to_scene(card.get());
    // Keeps the album alive for the callback, which CardLayer holds and runs later.
    engine::Ptr<BookLayer> self(this);
    card->set_show_finish_callback([self] {
        // Checks each slot and not just k, so other cards marked seen in the meantime lose their
        // badges too. Null entries belong to slots not filled yet.
        for (int i = 1; i < static_cast<int>(self->image_new_.size()); ++i)
            if (self->image_new_[i] && cards().get(i).get("is_see").truthy()) self->image_new_[i]->set_visible(false);
    });
}

void BookLayer::hint(int k, engine::Widget* slot) {
    const std::string level_id = row_of(k).get("generate_mission_id").to_string();
    auto bubble = CommonPopupLayer::create();
    CommonPopupLayer* b = bubble.get();
    bubble->disable_close();
    bubble->set_position(slot->convert_to_world_space({0, 0}));
    // The button's function owns a reference to the album, and holds the level id by value, so
    // both remain usable when it is pressed.
    engine::Ptr<BookLayer> self(this);
    bubble->show_card_level("NO." + std::to_string(level_of(k)),
                            fill_text(text_key("BookLayer_1", "你可以在关卡%d中找到"), {std::to_string(level_of(k))}),
                            text_key("BookLayer_2", "出发"),
                            [b, self, level_id] {
                                // Both leave at once, without their closing animations.
                                LayerManager::getInstance().remove_layer(b);
                                LayerManager::getInstance().remove_layer(self.get());
                                // The extra retain, paired with autorelease, puts off the final
                                // release: remove_from_parent could otherwise free the bubble
                                // while its own button callback is running. The album gets the
                                // same treatment, and the jump comes last, once both are off the
                                // screen.
                                b->retain();
                                b->autorelease();
                                b->remove_from_parent();
                                self->retain();
                                self->autorelease();
                                self->remove_from_parent();
                                UnlockLayer::jump_to_level(level_id);
                            },
                            nullptr);
    // The button's look follows whether the level is enabled in the player's own mission record.
    bubble->set_get_dark(Player::getInstance().get_player_mission_info_by_id(level_id).get("is_enable").truthy());
}

// Missing cards keep their unseen state, so they still show a badge once they are owned. The list
// is written once, after the loop.
void BookLayer::set_all_card_is_see() {
    const Value& list = cards();
    for (int64_t i = 1, n = list.len(); i <= n; ++i)
        if (list.get(i).get("is_get").truthy()) list.get(i).set("is_see", true);
    GameKernel::getInstance().write_player_book_data();
}

void BookLayer::before_close() {
    set_list_fade_out(list_);
    // Done only on closing, so the badges of cards that were not opened stay visible for as long
    // as the album is in use.
    set_all_card_is_see();
}
