/*
 * Builds a full-screen widget with a water background, a board picture and a grid of text items,
 * each bound to one member function through a local table. A touch that ends on an item runs its
 * action on this layer. The picture actions render into a shared SoftwareTarget, which their
 * callbacks hold because the writing happens later than the call. The two text actions turn a
 * table into one string and hand it to a log popup on the layer stack. The layer holds no state
 * between actions except the pointer to the board.
 */
#include "UI/Layer/CaptureScreenLayer.h"

#include <memory>

#include "GameEx/Foundations/Utils/FileManipulator.h"
#include "GameEx/Foundations/Utils/TableFileReader.h"
#include "UI/Layer/CommonPopupLayer.h"
#include "UI/Layer/LuckyMoveLayer.h"
#include "UI/Layer/MaskLayer.h"
#include "UI/Widget/CommonUtil.h"
#include "core/AccountDriver.h"
#include "core/AppGlobals.h"
#include "core/Game_Config.h"
#include "core/LayerManager.h"
#include "core/ResourceManager.h"
#include "core/UpdateManager.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SoftwareTarget.h"
#include "engine/scene/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"

namespace {
// Font sizes and spacings of the item grid: row 1 uses the larger size, the other rows the smaller
// one.
constexpr double kFirstRowSize = 60, kRowSize = 50;
constexpr double kRowGap = 120, kColumnGap = 330;

// The size is set after the picture is loaded, so the image takes the given size and not that of
// its file.
engine::Ptr<engine::ImageView> picture(const std::string& file, engine::Color3 color, engine::Size size) {
    auto image = engine::ImageView::create(file);
    image->set_color(color);
    image->set_content_size(size);
    return image;
}
}  // namespace

CaptureScreenLayer::CaptureScreenLayer() {
    set_name("CaptureScreenLayer");
    const engine::Size s = engine::Director::instance().visible_size();
    set_anchor_point({0, 0});
    set_content_size(s);
    // Every touch the items leave stops here, so the test scene beneath cannot be used.
    set_touch_enabled(true);

    // A layout that fails to load leaves out only the background; the board and the items are
    // built either way.
    auto layout = engine::LayoutReader::load("game_bkg.csb");
    if (layout.root) {
        layout.root->set_content_size(s);
        engine::Widget::update_layout(layout.root.get());
        if (auto* black = layout.root->child_by_name("image_black")) black->set_opacity(0);
        if (auto* bkg = dynamic_cast<engine::ImageView*>(layout.root->child_by_name("game_bkg"))) {
            // A missing picture key becomes an empty path here instead of an access to an empty
            // optional.
            bkg->load_texture(ResourceManager::getInstance().getPicturePathByKey("GAME_BKG_WATER").value_or(""));
            bkg->set_local_z_order(1);
        }
        add_child(layout.root.get(), 0);
    }

    // Board and coin form one small tree, so rendering the board alone draws the coin with it. The
    // coin stands at (360, 360), half of the board's 720 by 720.
    auto board = picture("images/game/game_area_dia_2.png", {141, 110, 99}, {720, 720});
    board->set_position(s.width / 2, s.height / 2);
    auto coin = picture("images/shop/gold_3.png", {255, 202, 40}, {200, 200});
    coin->set_position(360, 360);
    board->add_child(coin.get(), 1);
    add_child(board.get(), 1, "image_board");
    // The layer's child list keeps the board alive; board_ is only a plain pointer to it for
    // save_to_file.
    board_ = board.get();

    struct Item {
        const char* name;
        const char* label;
        int row, column;
        void (CaptureScreenLayer::*action)();
    };
    // The rows as the tools come; row 2 holds the share offers no other screen opens.
    const Item items[] = {
        {"text_capture", "截图", 1, 0, &CaptureScreenLayer::onCaptured},
        {"text_save", "saveToFile", 1, 1, &CaptureScreenLayer::save_to_file},
        {"text_close", "关闭", 1, 2, &CaptureScreenLayer::close_self},
        {"text_lucky_move", "最后一步", 2, 0, &CaptureScreenLayer::show_lucky_move},
        {"text_load_head", "loadHead", 3, 0, &CaptureScreenLayer::load_head},
        {"text_remove", "remove", 3, 1, &CaptureScreenLayer::set_social_head},
        {"text_print_mani", "printMani", 4, 0, &CaptureScreenLayer::show_version_list},
        {"text_print", "print", 4, 1, &CaptureScreenLayer::show_account_file},
    };
    // Row 1 lies one gap above 80% of the height and each further row 120 lower. On a height of
    // 1920, row 1 is at 1536 + 120 = 1656 and row 4 at 1656 - 360 = 1296. Columns 0, 1 and 2 stand
    // at -330, 0 and +330 from the middle.
    const double top = s.height * 0.8 + kRowGap;
    for (const Item& item : items) {
        auto text = engine::Text::create(item.label, item.row == 1 ? kFirstRowSize : kRowSize);
        text->set_color({93, 64, 55});  // dark on the light water background
        text->set_position(s.width / 2 + (item.column - 1) * kColumnGap, top - (item.row - 1) * kRowGap);
        text->set_touch_enabled(true);
        // The member pointer is copied into the callback because the items array ends with the
        // constructor. Only Ended runs the action, so one tap gives one call.
        text->set_touch_callback([this, f = item.action](engine::Widget*, engine::Widget::TouchEvent e) {
            if (e == engine::Widget::TouchEvent::Ended) (this->*f)();
        });
        add_child(text.get(), 2, item.name);
    }
}

void CaptureScreenLayer::close_self() {
    add_child(MaskLayer::create().get(), kMaskZOrder);
    // Removal from the parent may drop the last reference, and the touch callback still has to
    // return through this object; keep holds it until the function ends.
    engine::Ptr<CaptureScreenLayer> keep(this);  // the item's callback runs inside this layer
    remove_from_parent();
}

void CaptureScreenLayer::onCaptured() {
    // The task goes to the director's scheduler under the address of kCaptureFile and captures the
    // path alone, so it does not depend on this layer. The scene is looked up when the task runs,
    // not when the item is tapped.
    const std::string path = global_get_screenshot_path() + kCaptureFile;
    // The frame drawn next, the notification node over it, as the screen shows it.
    engine::Director::instance().scheduler().schedule(&kCaptureFile, "capture", [path](double) {
        auto& director = engine::Director::instance();
        auto target = std::make_shared<engine::SoftwareTarget>(director.visible_size());
        target->render(director.running_scene(), director.notification_node());
        // The completion callback captures target as well, which keeps the pixels alive until the
        // write has reported its result.
        target->save_async(path, [path, target](bool written) {
            if (written) engine::log(path);
            else engine::log("Capture screen failed.");
        });
    }, 0, 0);
}

void CaptureScreenLayer::save_to_file() {
    // The board is drawn at once and only the writing waits for kRenderDelay, so the file shows
    // the board as it was at the tap. The timer's callback shares ownership of the target in
    // between.
    auto target = std::make_shared<engine::SoftwareTarget>(engine::Director::instance().visible_size());
    target->render(board_);
    const std::string path = FileManipulator::getInstance().getPath() + kRenderFile;
    schedule_once([target, path](double) { target->save_async(path); }, "save_to_file", kRenderDelay);
}

void CaptureScreenLayer::load_head() {
    const std::string url = Game_Config::test_head_url();
    if (url.empty()) {
        engine::log("loadHead: no test picture address (game_config.test_head_url)");
        return;
    }
    global_download_social_head(AppGlobals::instance().player_id(), url);
}

namespace {
// "key:value," for every entry, in the table's order.
std::string listing(const engine::Value& table) {
    // A list is keyed by position, so the versions 1.0 and 1.1 read "1:1.0,2:1.1,". The last comma
    // stays, and an empty table gives an empty string.
    std::string out;
    table.as_table().for_each([&](const engine::Value& k, const engine::Value& v) {
        out += k.to_string() + ":" + v.to_string(v.describe()) + ",";
    });
    return out;
}
}  // namespace

void CaptureScreenLayer::show_lucky_move() {
    LayerManager::getInstance().add_layer_to_scene(LuckyMoveLayer::create().get());
}

void CaptureScreenLayer::set_social_head() { global_set_user_social_head(); }
void CaptureScreenLayer::show_version_list() { show_log(version_list_text(UpdateManager::get_instance())); }
void CaptureScreenLayer::show_account_file() { show_log(account_file_text()); }

std::string CaptureScreenLayer::version_list_text(const UpdateManager& manager) {
    const auto manifest = manager.get_version_manifest();
    // Without a manifest the popup gets a readable sentence in place of a list.
    if (!manifest) return "没有可读的版本列表";
    engine::Value list = engine::Value::table();
    for (const std::string& version : manifest->versions()) list.push(version);
    return listing(list);
}

std::string CaptureScreenLayer::account_file_text() {
    const auto text = engine::FileUtils::read_file(FileManipulator::getInstance().pathFor(AccountDriver::kFileName));
    // A missing file yields an empty Result, so the check below covers three cases: no file, text
    // that does not parse, and a value that is not a table. table.value is dereferenced only after
    // that check.
    TableFileReader::Result table = text ? TableFileReader::read(*text) : TableFileReader::Result{};
    if (!text || !table || !table.value->is_table()) return "没有可读的账号文件";
    return listing(*table.value);
}

void CaptureScreenLayer::show_log(const std::string& text) {
    auto popup = CommonPopupLayer::create();
    // The button's callback holds a plain pointer: a counted one, stored inside the popup itself,
    // would form a cycle and keep it alive. The callback has to close the popup because the get
    // button does nothing beyond running it.
    CommonPopupLayer* p = popup.get();
    popup->showLog("ccc", text, "enter", [p] { p->close_self(); }, nullptr);
}
