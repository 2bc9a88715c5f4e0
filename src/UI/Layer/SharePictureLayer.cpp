/*
 * Composes a card from the player's profile as a node tree and writes it to an image file. The
 * constructor does all the filling, so a new layer is ready to draw as soon as it exists. write()
 * renders it within the call and leaves only the file output to a timer, so a profile change
 * during the delay cannot reach the picture.
 */
#include "UI/Layer/SharePictureLayer.h"

#include <memory>

#include "UI/Layer/ModalLayer.h"
#include "UI/Widget/CommonUtil.h"
#include "core/AppGlobals.h"
#include "core/Head_Data.h"
#include "core/Player.h"
#include "core/UIHelpers.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/ImageFile.h"
#include "engine/render/SoftwareTarget.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"

namespace {
constexpr const char* kLayout = "share_picture.csb";
}

SharePictureLayer::SharePictureLayer() {
    set_name("SharePictureLayer");
    root_ = engine::LayoutReader::load(kLayout).root;
    add_child(root_.get());
    auto at = [this](const std::string& path) { return ModalLayer::layout_widget(root_.get(), kLayout, path); };
    Player& p = Player::getInstance();
    auto* name = dynamic_cast<engine::Text*>(at("node/image_dia/text_name"));
    keep_on_one_line(name);
    name->set_string(p.get_player_nick_name());
    auto* head = dynamic_cast<engine::ImageView*>(at("node/image_dia/image_id"));
    // "head_00" selects the avatar file found for the current player id. Any other id is looked up
    // in the head table, and an id without a row keeps the picture set in the layout.
    if (p.get_player_head_id() == "head_00") {
        const auto file = global_social_head_path(AppGlobals::instance().player_id());
        if (file && engine::FileUtils::is_file(*file)) head->load_texture(*file);
        else head->set_visible(false);  // no avatar file: the area stays empty
    } else {
        const engine::Value row = Head_Data::getInstance().get_head_info_by_id(p.get_player_head_id());
        if (row.is_table()) head->load_texture(row.get("res_key").to_string());
    }
    dynamic_cast<engine::Text*>(at("node/image_dia/text_stage_num"))->set_string(std::to_string(p.get_player_current_level()));
    dynamic_cast<engine::ImageView*>(at("node/image_dia/image_qrcode"))->load_texture("images/common/share_picture/test.png");
    engine::Widget* placeholder = at("node/image_game_pic");
    // The placeholder only lends its position to the board picture. Hiding it first keeps its own
    // image off the card even on the early return below.
    placeholder->set_visible(false);
    const std::string board = global_get_screenshot_path() + "board.jpg";
    if (!engine::ImageFile::size_of(board)) return;  // no board, or no picture: its area stays empty
    auto picture = engine::ImageView::create();
    picture->load_texture(board, false);  // the board at its own size, halved
    picture->set_name("board");
    picture->set_position(placeholder->position());
    picture->set_scale(kBoardScale);
    picture->set_rotation(kBoardRotation);
    // Order -1 puts the board beneath the siblings of order 0 and up.
    at("node")->add_child(picture.get(), -1);
}

void SharePictureLayer::write(engine::Node* owner, std::function<void(bool)> done) {
    auto layer = create();
    layer->set_position(0, 0);
    layer->set_anchor_point({0, 0});
    auto target = std::make_shared<engine::SoftwareTarget>(engine::Size(kSize, kSize));
    target->render(layer.get());
    const std::string path = global_get_screenshot_path() + kFile;
    // The shared pointer keeps the rendered pixels alive until the timer fires; the layer is no
    // longer needed once render() has returned.
    owner->schedule_once([target, path, done](double) {
        const bool ok = target->save(path);
        if (done) done(ok);
    }, "share_picture_save", kSaveDelay);
}
