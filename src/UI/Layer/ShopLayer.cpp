/*
 * Runs the shop's four tabs: gift packs, items, gold and jewels. A tab's goods are built from the
 * config tables when it is first shown, and after that switching only toggles the lists and tints
 * the tab buttons. Packs are bought here, with jewels taken from the profile or real money through
 * pay(), while single items go to the buy dialog, which reports back by callbacks. Jewel purchases
 * follow one order: check the balance, charge, record, then credit. A shortage leads to the jewel
 * tab.
 */
#include "UI/Layer/ShopLayer.h"

#include <cstdio>

#include "UI/Layer/BuyItemLayer.h"
#include "UI/Layer/TopBarViceLayer.h"
#include "UI/Layer/WarningLayer.h"
#include "UI/Widget/BagRewardWidget.h"
#include "UI/Widget/ButtonWrap.h"
#include "core/Bag_Data.h"
#include "core/ConfigTable.h"
#include "core/LayerManager.h"
#include "core/Player.h"
#include "core/ResourceManager.h"
#include "core/Role_Data.h"
#include "core/Shop_Item_Data.h"
#include "core/TalkingDataManager.h"
#include "core/UIHelpers.h"
#include "core/UiEffects.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

using engine::Value;

namespace {
constexpr const char* kLayout = "shop.csb";
constexpr const char* kDia = "node/image_dia/";
constexpr int kCellsPerRow = 3;
constexpr double kGiftRebuildDelay = 0.016;
constexpr double kListGrowDelay = 0.1;
constexpr double kListGrowth = 60;
// Only the first gift slot changes its content: it sells table row 1 until that pack is bought,
// and row 4 from then on.
constexpr int kFirstGiftSlot = 1;
constexpr int kFirstGiftRow = 1, kNewPlayerGiftRow = 4;

// The format must hold exactly one long long conversion. Text beyond 127 characters is cut off.
std::string fmt(const char* format, long long n) {
    char buf[128];
    std::snprintf(buf, sizeof buf, format, n);
    return buf;
}

void set_text(engine::Node* node, const std::string& text) {
    // A null node or one of another type is skipped silently, so callers can pass on the result of
    // a child lookup unchecked.
    if (auto* t = dynamic_cast<engine::Text*>(node)) t->set_string(text);
}

void set_picture(engine::Node* node, const std::optional<std::string>& file) {
    auto* image = dynamic_cast<engine::ImageView*>(node);
    if (!image) return;
    // Without a file the node is hidden, so a reused card cannot keep the picture of its previous
    // content.
    image->set_visible(file.has_value());
    if (file) image->load_texture(*file);
}

// The picture of an item of a pack: gold and jewels have their own.
std::string item_picture(const std::string& item_id) {
    if (item_id == "item_02") return "images/item/item_8.png";
    if (item_id == "item_03") return "images/item/item_9.png";
    return Bag_Data::getInstance().get_bag_info_by_id(item_id).get("res_key").to_string();
}

Value table(const char* name) { return ConfigTable::load(std::string("script/") + name); }
}  // namespace

// Builds the frame only: the lists start hidden and no goods are loaded. Whoever creates a shop
// must call show_goods_by_type() next, as open() and open_for_jewels() do, or every panel stays
// without its list.
ShopLayer::ShopLayer() : SaleLayer("ShopLayer", kLayout, "shop", CallbackAt::End) {
    UiEffects::play("VOICE_buy");
    auto bar = TopBarViceLayer::create();
    bar->run_in_action();
    bar->set_shop_layer(true);
    add_child(bar.get(), 2);
    reward_ = BagRewardWidget::create();
    add_child(reward_.get(), 2);
    static const char* const kTabs[] = {"button_gift", "button_item", "button_gold", "button_jewel"};
    static const char* const kPanels[] = {"panel_gift", "panel_item", "panel_gold", "panel_jewel"};
    // The shop types serve as 1-based indexes, so they must run from 1 to 4 in the order of these
    // two tables and of the words in tab_word().
    for (int type = GIFT; type <= JEWEL; ++type) {
        tabs_[type - 1] = wrap_button(std::string(kDia) + kTabs[type - 1], "Click1_Audio", [this, type] { show_goods_by_type(type); });
        widget(std::string(kDia) + kPanels[type - 1] + "/list")->set_visible(false);
    }
    close_ = wrap_button(std::string(kDia) + "button_close", "Ui_Cancelitem_Audio", [this] { close_self(); });
    add_role_figure(widget("node/node_role"), "shop");
}

// Does no range check, so shop_type must already be known to lie from GIFT to JEWEL. The word is
// also part of node names, such as "panel_gold" and "gold_1".
std::string ShopLayer::tab_word(int shop_type) {
    static const char* const kWords[] = {"gift", "item", "gold", "jewel"};
    return kWords[shop_type - 1];
}

engine::ListView* ShopLayer::list_of(int shop_type) const {
    // The range test comes first so that built_ is never indexed out of bounds. A tab that is not
    // built yet gives null, which show_goods_by_type() takes as "still hidden, leave it".
    if (shop_type < GIFT || shop_type > JEWEL || !built_[shop_type - 1]) return nullptr;
    return dynamic_cast<engine::ListView*>(widget(std::string(kDia) + "panel_" + tab_word(shop_type) + "/list"));
}

void ShopLayer::add_role_figure(engine::Node* holder, const std::string& animation) {
    const Value role = Role_Data::getInstance().get_role_info_by_id(Player::getInstance().get_player_cur_role_id());
    auto spine = ResourceManager::getInstance().getSpineByKey(role.get("ui_spine_name").to_string(), 1.0);
    // A role without a loadable figure leaves the holder empty; the screen works without it.
    if (!spine) return;
    spine->set_animation(0, animation, true);
    holder->add_child(spine.get());
}

void ShopLayer::show_goods_by_type(int shop_type) {
    if (shop_type < GIFT || shop_type > JEWEL) return;
    // Building has to come before the loop below, as list_of() gives null for an unbuilt tab and
    // its list would stay hidden.
    if (!built_[shop_type - 1]) init_goods_by_type(shop_type);
    shown_ = shop_type;
    for (int type = GIFT; type <= JEWEL; ++type) {
        const bool chosen = type == shop_type;
        // The chosen tab keeps its full colour; the others are darkened to 153 of 255, or 60
        // percent.
        const unsigned char c = chosen ? 255 : 153;
        tabs_[type - 1]->getImage()->set_color({c, c, c});
        if (engine::ListView* list = list_of(type)) list->set_visible(chosen);
    }
}

void ShopLayer::init_goods_by_type(int shop_type) {
    // Set once here, so each tab's goods are built on its first showing only. The last branch
    // takes both gold and jewels, which holds because the caller has already checked the range.
    built_[shop_type - 1] = true;
    if (shop_type == GIFT) init_gift();
    else if (shop_type == ITEM) init_item();
    else init_packs(shop_type);
}

// For a shortage noticed inside an open shop: it moves this shop to the jewel tab, where
// open_for_jewels() would put a second shop on top.
void ShopLayer::switch_shop_type(const std::string& currency) {
    auto toast = WarningLayer::create();
    toast->set_text_string(text("needJewel", "钻石不足"));
    LayerManager::getInstance().add_layer_to_scene(toast.get());
    if (currency == "jewel") show_goods_by_type(JEWEL);
}

void ShopLayer::open(int shop_type) {
    auto shop = create();
    shop->show_goods_by_type(shop_type);
    LayerManager::getInstance().add_layer_to_scene(shop.get());
}

void ShopLayer::open_for_jewels(Callback close_callback) {
    auto shop = create();
    shop->show_goods_by_type(JEWEL);
    if (close_callback) shop->set_close_callback(std::move(close_callback));
    LayerManager::getInstance().add_layer_to_scene(shop.get());
    // The toast is added after the shop so that it lies above it.
    auto toast = WarningLayer::create();
    toast->set_text_string(text("needJewel", "钻石不足"));
    LayerManager::getInstance().add_layer_to_scene(toast.get());
}

// ---- gift packs ----

int ShopLayer::gift_row_of_slot(int slot) const {
    // Slots 2 and 3 use the row of their own number. Slot 1 depends on the profile, so the answer
    // can change while the shop is open and should be asked for again, not stored.
    if (slot != kFirstGiftSlot) return slot;
    return Player::getInstance().get_is_buy_fish_gift() ? kNewPlayerGiftRow : kFirstGiftRow;
}

void ShopLayer::init_gift() {
    for (int slot = 1; slot <= 3; ++slot) {
        // init_gift() runs again after the first pack is bought. The buttons are wrapped on the
        // first run only, as a second wrapper would make one tap buy twice; the content is filled
        // in every time.
        if (!gift_cards_[slot - 1]) {
            gift_cards_[slot - 1] = wrap_button(std::string(kDia) + "panel_gift/list/panel_" + std::to_string(slot) + "/gift_1",
                                                "Click1_Audio", [this, slot] { buy_gift(slot); });
        }
        fill_gift_slot(slot);
    }
}

void ShopLayer::fill_gift_slot(int slot) {
    const Value row = table("shop_gift").get(gift_row_of_slot(slot));
    engine::Widget* card = widget(std::string(kDia) + "panel_gift/list/panel_" + std::to_string(slot) + "/gift_1");
    // The purchase-limit text belongs to row 1 alone and goes away once slot 1 has moved on to row
    // 4.
    if (slot == kFirstGiftSlot) card->child_by_name("text_times")->set_visible(gift_row_of_slot(slot) == kFirstGiftRow);
    engine::Node* price = card->child_by_name("price");
    const auto picture = Shop_Item_Data::getInstance().get_res_by_currency(row.get("currency").to_string());
    set_picture(price->child_by_name("image_price"), picture);
    set_picture(price->child_by_name("image_price_0"), picture);
    set_text(price->child_by_name("text_price"), row.get("cost").to_string());
    set_text(price->child_by_name("text_price_0"), row.get("original_cost").to_string());
    const Value items = row.get("gift_item");
    // The places are child nodes named "1", "2" and so on, and the first missing name ends the
    // loop. A pack with two items on a card with four places fills 1 and 2 and hides 3 and 4.
    for (int k = 1;; ++k) {
        engine::Node* place = card->child_by_name(std::to_string(k));
        if (!place) break;
        const Value item = items.get(k);
        place->set_visible(item.is_table());
        if (!item.is_table()) continue;
        set_picture(place->child_by_name("image_item"), item_picture(item.get("item_id").to_string()));
        set_text(place->child_by_name("text_num"), fmt("x%lld", item.get("item_num").to_int()));
    }
}

void ShopLayer::buy_gift(int slot) {
    // The row is looked up at the tap, so slot 1 sells what the profile allows now, whatever was
    // drawn earlier.
    const Value row = table("shop_gift").get(gift_row_of_slot(slot));
    if (!row.is_table()) return;
    const std::string name = row.get("gift_name").to_string(), currency = row.get("currency").to_string();
    const double cost = row.get("cost").to_number();
    const Value items = row.get("gift_item");
    // Must be read before the grant, which sets the flag. Both lambdas carry this copy and so
    // agree on whether this was the first pack.
    const bool first_gift = slot == kFirstGiftSlot && !Player::getInstance().get_is_buy_fish_gift();
    // Holds copies and no pointer to this layer, so crediting the pack does not depend on any
    // widget. Everything that touches the screen is in the second lambda.
    auto grant = [items, first_gift] {
        SaleLayer::grant_pack(items, "商店礼包");
        if (first_gift) Player::getInstance().set_is_buy_fish_gift(true);
    };
    auto shown = [this, name, first_gift] {
        show_bought_popup(name, nullptr);
        if (!first_gift) return;
        widget(std::string(kDia) + "panel_gift/list/panel_1/gift_1/text_times")->set_visible(false);
        // By the time this runs the flag is set, so init_gift() refills slot 1 from row 4.
        schedule_once([this](double) { init_gift(); }, "gift_rebuild", kGiftRebuildDelay);
    };
    if (currency == "rmb") {
        pay(name, cost, grant, shown);
    } else if (currency == "jewel") {
        Player& player = Player::getInstance();
        // A balance equal to the cost is enough. On a shortage nothing has been charged yet, so
        // returning here leaves the profile as it was.
        if (cost > player.get_player_jewel()) return switch_shop_type("jewel");
        player.add_player_jewel(-cost);
        TalkingDataManager::getInstance().sendOnPurchase(name, 1, cost);
        grant();
        shown();
    }
}

// ---- items ----

void ShopLayer::init_item() {
    const std::string list_path = std::string(kDia) + "panel_item/list";
    auto* list = widget_as<engine::ListView>(list_path);
    // Rows are copied from the layout by this path, not from the live list, which is why the list
    // can be emptied first.
    auto model_path = list_path + "/panel_1";
    list->remove_all_items();
    std::vector<Value> shown;
    const Value rows = Shop_Item_Data::getInstance().get_shop_item_info_vector();
    // Table rows count from 1. Only rows marked for display are kept, so the cells close up with
    // no gaps for the hidden goods.
    for (int64_t i = 1, n = rows.len(); i <= n; ++i)
        if (rows.get(i).get("is_show").truthy()) shown.push_back(rows.get(i));
    // Rounds up to whole rows: 7 items give (7 + 2) / 3 = 3 rows. In the last one, index 6 is
    // filled and the cells for 7 and 8 are hidden.
    const std::size_t row_count = (shown.size() + kCellsPerRow - 1) / kCellsPerRow;
    for (std::size_t r = 0; r < row_count; ++r) {
        auto line = layout_copy(model_path);
        for (int c = 1; c <= kCellsPerRow; ++c) {
            auto* cell = dynamic_cast<engine::Widget*>(line->child_by_name("item_" + std::to_string(c)));
            const std::size_t index = r * kCellsPerRow + (c - 1);
            if (index >= shown.size()) {
                cell->set_visible(false);
                continue;
            }
            fill_item_cell(cell, shown[index]);
        }
        list->push_back_item(line.get());
    }
}

void ShopLayer::fill_item_cell(engine::Widget* cell, const Value& row) {
    Player& player = Player::getInstance();
    const std::string id = row.get("item_id").to_string();
    const Value bag = Bag_Data::getInstance().get_bag_info_by_id(id);
    set_picture(cell->child_by_name("image_item"), bag.get("res_key").to_string());
    set_text(cell->child_by_name("text_name"), bag.get("item_name").to_string());
    set_text(cell->child_by_name("text_num"), fmt("x%lld", row.get("item_num").to_int()));
    engine::Node* price = cell->child_by_name("image_jewel");
    set_picture(price, Shop_Item_Data::getInstance().get_res_by_currency(row.get("currency").to_string()));
    set_text(price->child_by_name("text_price"), row.get("cost").to_string());
    // The discount is on a scale where 10 means full price, and a missing value counts as 10. So 8
    // marks a sale, while 10 or no entry shows the plain price.
    const bool sale = row.get("discount").to_number(10) < 10;
    // The full price reads as the price when no sale price stands beneath it.
    if (!sale) price->child_by_name("text_price")->set_color({230, 81, 0});
    cell->child_by_name("image_sale")->set_visible(sale);
    cell->child_by_name("sale_price")->set_visible(sale);
    if (sale) {
        set_text(cell->find_descendant("text_sale_num"), row.get("discount").to_string());
        set_text(cell->child_by_name("sale_price")->child_by_name("text_price"), row.get("sale_cost").to_string());
    }
    // The price of the energy cap depends on the player's present cap, so it overwrites the table
    // cost written above and must come after it. At the limit there is nothing left to sell and
    // the cell is hidden.
    if (id == BuyItemLayer::kEnergyCapItem) {
        const int cap = player.get_player_max_power();
        set_text(price->child_by_name("text_price"), fmt("%lld", BuyItemLayer::energy_toplimit_price(cap).value_or(0)));
        cell->set_visible(cap < player.get_player_toplimit_power());
    }
    wrap_cell(cell, [this, cell, id] { open_buy_item(cell, id); });
}

void ShopLayer::wrap_cell(engine::Widget* cell, std::function<void()> on_release) {
    auto button = ButtonWrap::create();
    button->wrap(cell, ButtonWrap::EASEIN);
    button->addTouchEndCallback([on_release = std::move(on_release)] {
        UiEffects::play("Click1_Audio");
        on_release();
    });
    // cells_ keeps the wrapper after this function returns, and with it the tap handler.
    cells_.push_back(button);
}

void ShopLayer::open_buy_item(engine::Widget* cell, const std::string& item_id) {
    auto dialog = BuyItemLayer::create();
    dialog->set_item(item_id);
    dialog->set_last_layer("ShopLayer");
    if (item_id == BuyItemLayer::kEnergyCapItem) {
        // The cap is raised one step at a time, so a quantity makes no sense here.
        dialog->hide_minusBtn_and_plusBtn();
        // These callbacks hold raw pointers to the cell or the layer, while the dialog is a
        // separate layer with its own lifetime; hence each one is passed through while_alive().
        // This one reads the cap again, because every raise changes the price of the next.
        auto redraw = while_alive([cell] {
            const long long price = BuyItemLayer::energy_toplimit_price(Player::getInstance().get_player_max_power()).value_or(0);
            set_text(cell->child_by_name("image_jewel")->child_by_name("text_price"), fmt("%lld", price));
        });
        dialog->set_buy_callback(redraw);
        dialog->set_energy_top_limit_callback(while_alive([cell] { cell->set_visible(false); }));
    } else {
        const std::string picture = Bag_Data::getInstance().get_bag_info_by_id(item_id).get("res_key").to_string();
        // Other items show their picture in the reward animation, which takes touches while it is
        // set up to play.
        dialog->set_buy_callback(while_alive([this, picture] {
            reward_->setTouchEnabled(true);
            reward_->setItemTexture(picture);
            reward_->runAction();
        }));
    }
    LayerManager::getInstance().add_layer_to_scene(dialog.get());
}

// ---- gold and jewels ----

void ShopLayer::init_packs(int shop_type) {
    const bool gold = shop_type == GOLD;
    const std::string word = tab_word(shop_type);
    const std::string list_path = std::string(kDia) + "panel_" + word + "/list";
    auto* list = widget_as<engine::ListView>(list_path);
    const std::string model_path = list_path + "/panel_1";
    list->remove_all_items();
    const Value rows = table(gold ? "shop_gold" : "shop_jewel");
    const std::string amount_format = gold ? text("ShopLayer_1", "%d金币") : text("ShopLayer_2", "%d钻石");
    const long n = get_table_length(rows);
    for (long i = 1; i <= n; ++i) {
        const Value row = rows.get(i);
        auto line = layout_copy(model_path);
        auto* card = dynamic_cast<engine::Widget*>(line->child_by_name(word + "_1"));
        auto picture = engine::ImageView::create(row.get("res_key").to_string());
        // Placed relative to the card: on a card 500 wide and 100 high the picture stands at (110,
        // 50).
        picture->set_position(card->content_size().width * 0.22, card->content_size().height * 0.5);
        card->add_child(picture.get());
        engine::Node* badge = card->child_by_name("image_sale");
        badge->set_visible(row.get("is_sell_well").truthy());
        // The last row's badge gets its own wording, though the badge is visible only if that row
        // is marked as selling well.
        if (i == n) set_text(badge->child_by_name("text_sale"), "划算");
        // The bonus has a label of its own and is not added to the main amount; buy_pack() credits
        // the sum of both.
        const double bonus = row.get(gold ? "give_gold_num" : "give_jewel_num").to_number();
        engine::Node* extra = card->child_by_name("image_extra");
        extra->set_visible(bonus > 0);
        if (bonus > 0) set_text(extra->child_by_name("text_price"), fmt("%lld", static_cast<long long>(bonus)));
        set_text(card->child_by_name("text_num"), fill_text(amount_format, {std::to_string(row.get(gold ? "gold_num" : "jewel_num").to_int())}));
        // The leading space is part of the node's name.
        auto* buy = dynamic_cast<engine::Widget*>(card->child_by_name(" button_buy"));
        set_picture(buy->child_by_name("image_jewel"),
                    Shop_Item_Data::getInstance().get_res_by_currency(row.get("currency").to_string()));
        set_text(buy->child_by_name("text_price"), fmt("%lld", row.get("cost").to_int()));
        // The row is captured by value, since the table loaded here is local to this method.
        wrap_cell(buy, [this, shop_type, row] { buy_pack(shop_type, row); });
        list->push_back_item(line.get());
    }
    // Makes the scroll area 60 taller, a moment after the rows are in. The growth is added to the
    // current height, so running it twice would add 120; building each tab once prevents that.
    list->schedule_once(
        [list](double) {
            list->set_inner_size({list->inner_size().width, list->inner_size().height + kListGrowth});
        },
        "list_grow", kListGrowDelay);
}

void ShopLayer::buy_pack(int shop_type, const Value& row) {
    const bool gold = shop_type == GOLD;
    const long long amount = row.get(gold ? "gold_num" : "jewel_num").to_int();
    // The name of the sale uses the base amount, the credit includes the bonus: 1000 gold with a
    // bonus of 200 is sold as "1000金币" and adds 1200.
    const double total = static_cast<double>(amount) + row.get(gold ? "give_gold_num" : "give_jewel_num").to_number();
    const std::string sale = fmt(gold ? "%lld金币" : "%lld钻石", amount);
    const double cost = row.get("cost").to_number();
    // Captures plain values only, so pay() can be given it without tying the credit to this layer.
    auto credit = [gold, sale, total] {
        if (gold) TalkingDataManager::getInstance().send("金币购买方式的购买次数统计", Value::record({{"金币", sale}}));
        else TalkingDataManager::getInstance().send("钻石购买方式的购买次数统计", Value::record({{"钻石", sale}}));
        Player::getInstance().add_player_currency_by_id(gold ? "item_02" : "item_03", total);
    };
    const std::string currency = row.get("currency").to_string();
    // Jewels go through pay() whatever currency their row names, as do gold packs priced in real
    // money. Only gold can get past this branch.
    if (!gold || currency == "rmb") {
        return pay(sale, cost, [credit, total] {
            credit();
            TalkingDataManager::getInstance().sendOrderJewelAmount(total);
        }, nullptr);
    }
    if (currency != "jewel") return;
    Player& player = Player::getInstance();
    // Checked before the charge, so a failed purchase changes nothing but the tab shown.
    if (cost > player.get_player_jewel()) return switch_shop_type("jewel");
    player.add_player_jewel(-cost);
    TalkingDataManager::getInstance().sendOnPurchase(sale, 1, cost);
    credit();
}
