/*
 * Shows the player's profile and options and writes each change through to the player data, the
 * music manager or the server. The constructor fills the layout, wires the buttons and schedules
 * the show event and the nickname box for a moment later. Avatar and nickname travel in one
 * request, so changing either sends both, and update_head must have set the avatar number
 * beforehand. The nickname is committed when the text box loses its input, whether by the player
 * or because another dialog or the close detaches it.
 */
#include "UI/Layer/SettingLayer.h"

#include "GameEx/Foundations/Utils/GlobalHelpers.h"
#include "UI/Layer/AboutLayer.h"
#include "UI/Layer/CdkeyLayer.h"
#include "UI/Layer/WarningLayer.h"
#include "UI/Widget/ButtonWrap.h"
#include "UI/Widget/CommonUtil.h"
#include "core/AppGlobals.h"
#include "core/Game_Config.h"
#include "core/Head_Data.h"
#include "core/LayerManager.h"
#include "core/MusicManager.h"
#include "core/NativeSettings.h"
#include "core/Player.h"
#include "core/RPC.h"
#include "core/ResourceManager.h"
#include "core/UIHelpers.h"
#include "core/UiEffects.h"
#include "core/WarnStrFunc.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

namespace {
constexpr const char* kShowKey = "setting_show_event";
constexpr const char* kEditKey = "setting_edit_box";
constexpr const char* kPanel = "node/image_dia/";
const engine::Color3 kOnColor{25, 117, 158};
const engine::Color3 kOffColor{96, 96, 96};
constexpr int kOffOpacity = 230;  // 90 %

engine::Scheduler& scheduler() { return engine::Director::instance().scheduler(); }

// The players' messenger group, a setting ("game_config" of the settings file).
std::string group_number() {
    const engine::Value v = NativeSettings::section(Game_Config::kSection).get("yoki_group");
    return v.is_string() || v.is_number() ? v.to_string() : "608811234";
}
}  // namespace

std::string SettingLayer::social_head_path() {
    return global_social_head_path(AppGlobals::instance().player_id()).value_or("");
}

SettingLayer::SettingLayer() : ModalLayer("SettingLayer", "setting.csb", "setting") {
    const std::string p = kPanel;
    // The layout's own input stays hidden and untouchable; create_edit_box later puts a real text
    // field over the frame.
    widget(p + "panel_info/image_name_dia/name_input")->set_visible(false);
    widget(p + "panel_info/image_name_dia/name_input")->set_touch_enabled(false);
    image_name_dia_ = widget(p + "panel_info/image_name_dia");
    image_name_dia_->set_touch_enabled(false);
    widget(p + "panel_info/image_head/image_head_dia")->set_touch_enabled(false);
    image_head_ = widget_as<engine::ImageView>(p + "panel_info/image_head");

    // Goes through the same path as a pick, which also sets head_index_ before any request can
    // send it.
    update_head(Player::getInstance().get_player_head_id());
    widget_as<engine::Text>(p + "panel_info/text_id")->set_string(AppGlobals::instance().player_id());

    text_audio_ = widget_as<engine::Text>(p + "image_button_dia/button_audio/text_audio");
    text_music_ = widget_as<engine::Text>(p + "image_button_dia/button_music/text_music");
    audio_ = ButtonWrap::create();
    audio_->wrap(widget(p + "image_button_dia/button_audio"), ButtonWrap::EASEIN);
    music_ = ButtonWrap::create();
    music_->wrap(widget(p + "image_button_dia/button_music"), ButtonWrap::EASEIN);
    // Only the off look is applied here; a switch that is on keeps the look it has in the layout.
    if (!MusicManager::getEffectEnable()) set_switch_look(audio_.get(), text_audio_, false);
    if (!MusicManager::getBgMusicEnable()) set_switch_look(music_.get(), text_music_, false);
    audio_->addTouchEndCallback([this] {
        // The click is requested before the setting flips, so it plays under the old setting. The
        // new state comes from the manager, not from the button's look.
        UiEffects::play("Click1_Audio");
        const bool on = !MusicManager::getEffectEnable();
        MusicManager::setEffectEnable(on);
        set_switch_look(audio_.get(), text_audio_, on);
    });
    music_->addTouchEndCallback([this] {
        UiEffects::play("Click1_Audio");
        const bool on = !MusicManager::getBgMusicEnable();
        MusicManager::setBgMusicEnable(on);
        set_switch_look(music_.get(), text_music_, on);
    });

    widget(p + "button_logout")->set_visible(false);
    widget_as<engine::Text>(p + "text_text_yoki")->set_string(std::string(kGroupLine) + group_number());

    image_id_dia_ = widget(p + "image_id_dia");
    list_ = widget(p + "image_id_dia/list");
    // Four rows are more than the frame shows: the rest scroll into it, never over the panel.
    list_->set_clip_rect(engine::Rect(0, 0, list_->content_size().width, list_->content_size().height));
    // Hides the picker and sets its flag together, so the first tap on the avatar opens it.
    show_picker(false);
    show_all_head();

    auto head = ButtonWrap::create();
    head->wrap(image_head_, ButtonWrap::EASEIN);
    head->addTouchEndCallback([this] {
        UiEffects::play("Click1_Audio");
        show_picker(!is_show_head_);
    });
    auto cdkey = ButtonWrap::create();
    cdkey->wrap(widget(p + "button_cdkey"), ButtonWrap::EASEIN);
    // A dialog over the panel ends the name's edit first: typing meant for it must not go on into
    // the name hidden beneath.
    cdkey->addTouchEndCallback([this] {
        UiEffects::play("Click1_Audio");
        // Detaching also commits the name typed so far, through the box's event callback. The box
        // is null until its delayed creation.
        if (edit_box_) edit_box_->detach_with_ime();
        LayerManager::getInstance().add_layer_to_scene(CdkeyLayer::create().get());
    });
    auto about = ButtonWrap::create();
    about->wrap(widget(p + "button_about"), ButtonWrap::EASEIN);
    about->addTouchEndCallback([this] {
        UiEffects::play("Click1_Audio");
        if (edit_box_) edit_box_->detach_with_ime();
        LayerManager::getInstance().add_layer_to_scene(AboutLayer::create().get());
    });
    auto close = ButtonWrap::create();
    close->wrap(widget(p + "button_close"), ButtonWrap::EASEIN);
    close->addTouchEndCallback([this] {
        UiEffects::play("Ui_Cancelitem_Audio");
        close_self();
    });

    // A touch that no control takes closes an open picker.
    engine::TouchListener outside;
    outside.swallow = true;
    outside.on_began = [this](const engine::Touch&) {
        if (is_show_head_) {
            UiEffects::play("Click1_Audio");
            show_picker(false);
        }
        // Accepts the touch whether or not the picker was open; together with swallow this keeps
        // it from whatever lies beneath the panel.
        return true;
    };
    engine::Director::instance().event_dispatcher().add_touch_listener(root(), std::move(outside));

    // Registered here and taken back in the destructor, because request_modifyName passes this
    // panel as the target of its calls.
    RPC::get_instance().register_target(this);
    scheduler().schedule(this, kShowKey, [](double) { TRIGGER_EVENT(kShowEvent); }, 0, 0, kShowEventDelay);
    // The box comes later than the panel, and its callback holds this pointer, so both the
    // destructor and before_close cancel it.
    scheduler().schedule(this, kEditKey, [this](double) { create_edit_box(); }, 0, 0, kEditBoxDelay);
}

SettingLayer::~SettingLayer() {
    RPC::get_instance().unregister_target(this);
    scheduler().unschedule(this, kShowKey);
    scheduler().unschedule(this, kEditKey);
}

void SettingLayer::set_switch_look(ButtonWrap* button, engine::Text* label, bool on) {
    button->setDarkButton(on);
    label->set_color(on ? kOnColor : kOffColor);
    label->set_opacity(on ? 255 : kOffOpacity);
}

void SettingLayer::show_picker(bool shown) {
    is_show_head_ = shown;
    image_id_dia_->set_visible(shown);
}

// Stores the id, then shows its picture: the social avatar from its own file, others from the head
// table. An id without a row leaves the old picture standing. The number set last is what
// request_modifyName sends.
void SettingLayer::update_head(const std::string& head_id) {
    Player::getInstance().set_player_head_id(head_id);
    if (head_id == kSocialHead) {
        image_head_->load_texture(social_head_path());
    } else {
        const engine::Value row = Head_Data::getInstance().get_head_info_by_id(head_id);
        if (row.is_table()) image_head_->load_texture(row.get("res_key").to_string());
    }
    head_index_ = Head_Data::getInstance().get_head_index_by_id(head_id);
}

// Rebuilds the picker from the head table, with the social avatar as an extra last entry when its
// file exists. The first row serves as the pattern for the size, place and colour of the cells.
// Without a list or a pattern row the picker is left as it is.
void SettingLayer::show_all_head() {
    auto* list = dynamic_cast<engine::ListView*>(list_);
    engine::Node* row_template = list_->find_descendant("panel_1");
    if (!list || !row_template) return;
    const engine::Value& table = Head_Data::getInstance().get_head_info_vector();
    const bool social = engine::FileUtils::is_file(social_head_path());
    const int count = static_cast<int>(get_table_length(table)) + (social ? 1 : 0);
    // Rounds up: 9 avatars at 4 per row give (9 + 3) / 4 = 3 rows, the last with one avatar and
    // three hidden cells.
    const int rows = (count + kHeadsPerRow - 1) / kHeadsPerRow;
    const engine::Size row_size = row_template->content_size();
    // Emptying the list may drop the last reference to the pattern row, yet its children are read
    // in the loop below; the release at the end balances this.
    row_template->retain();
    list->remove_all_items();
    picker_heads_.clear();
    for (int r = 1; r <= rows; ++r) {
        auto row = engine::Widget::create();
        // Carries the pattern's name, and its cells the names of the pattern's cells, so a later
        // rebuild can use the first new row as its pattern.
        row->set_name("panel_1");
        row->set_content_size(row_size);
        for (int c = 1; c <= kHeadsPerRow; ++c) {
            // The avatar's number counted from 1 across rows: row 2, cell 3 gives 1 * 4 + 3 = 7.
            const int n = (r - 1) * kHeadsPerRow + c;
            const std::string name = "button_" + std::to_string(c);
            auto* shape = dynamic_cast<engine::Widget*>(row_template->child_by_name(name));
            auto button = engine::ImageView::create();
            button->set_name(name);
            if (shape) {
                button->set_content_size(shape->content_size());
                button->set_position(shape->position());
                button->set_anchor_point(shape->anchor_point());
                button->set_color(shape->color());
            }
            button->set_touch_enabled(true);
            row->add_child(button.get());
            // Surplus cells stay in the row but are invisible, get no tap handler and do not enter
            // picker_heads_.
            if (n > count) {
                button->set_visible(false);
                continue;
            }
            std::string head_id;
            // The extra entry has no row in the table, so it must be caught before the lookup by
            // number.
            if (n == count && social) {
                head_id = kSocialHead;
                button->load_texture(social_head_path());
            } else {
                const engine::Value head = table.get(n);
                head_id = head.get("head_id").to_string();
                button->load_texture(head.get("res_key").to_string());
            }
            picker_heads_.push_back(head_id);
            auto wrap = ButtonWrap::create();
            wrap->wrap(button.get(), ButtonWrap::EASEIN);
            wrap->addTouchEndCallback([this, head_id] {
                UiEffects::play("Click1_Audio");
                // Comes before the request, which reads the new avatar number; the unchanged
                // nickname goes along. The null callback means a changed avatar shows no message.
                update_head(head_id);
                show_picker(false);
                request_modifyName(Player::getInstance().get_player_nick_name(), nullptr);
            });
        }
        list->push_back_item(row.get());
    }
    row_template->release();
}

// Lays a text field exactly over the name frame, one step higher, and hides the frame. It joins
// the frame's parent rather than the frame itself, as a child of a hidden node would not be drawn.
void SettingLayer::create_edit_box() {
    const std::string placeholder = ResourceManager::getInstance().getTextStringByKey("SettingLayer_1").value_or("");
    auto box = engine::TextField::create(placeholder, 40);
    box->set_name(kEditBoxName);
    box->set_max_length(kMaxNameLength);
    box->set_content_size(image_name_dia_->content_size());
    // A name longer than typing allows (a chat app's) is drawn smaller, inside the frame.
    box->set_max_width(image_name_dia_->content_size().width);
    box->set_position(image_name_dia_->position());
    box->set_anchor_point(image_name_dia_->anchor_point());
    box->set_color(kOnColor);
    box->set_text(Player::getInstance().get_player_nick_name());
    box->set_event_callback([this](engine::TextField*, engine::TextField::Event e) {
        UiEffects::play("Click1_Audio");
        // The click sounds for each event of the box, but the name is committed just when input
        // ends.
        if (e == engine::TextField::Event::Detach) commit_name();
    });
    image_name_dia_->parent()->add_child(box.get(), image_name_dia_->local_z_order() + 1);
    image_name_dia_->set_visible(false);
    edit_box_ = box.get();
}

// The return key ends the edit: a new, clean name is saved at once and sent to the server; an
// empty or filtered one gives way to the current name, silently.
void SettingLayer::commit_name() {
    const std::string text = edit_box_->text();
    const std::string current = Player::getInstance().get_player_nick_name();
    // An untouched name ends here, so opening and leaving the box sends nothing.
    if (text == current) return;
    if (text.empty() || WarnStrFunc::getInstance().isWarningInPutStr(text)) {
        edit_box_->set_text(current);
        return;
    }
    // Saved locally without waiting for the server: a failed request leaves the new name in the
    // profile and is merely logged. The toast appears on success.
    Player::getInstance().set_player_nick_name(text);
    request_modifyName(text, [] {
        auto toast = WarningLayer::create();
        toast->set_text_string(kNameSaved);
        LayerManager::getInstance().add_layer_to_scene(toast.get());
    });
}

// Sends player id, nickname and avatar number in that order. The callback may be null and is
// tested before it runs.
void SettingLayer::request_modifyName(const std::string& nick_name, std::function<void()> async_callback) {
    RPC::get_instance().call_bind(
        "TAMO/account/modifyName", engine::Value::list({AppGlobals::instance().player_id(), nick_name, head_index_}), this,
        [async_callback](int status, const engine::Value&, const std::string&) {
            if (status != RPC::RPC_CALL_SUCCESS) {
                engine::log("request error");
                return;
            }
            if (async_callback) async_callback();
        });
}

void SettingLayer::before_close() {
    scheduler().unschedule(this, kEditKey);  // a close within 0.33 s gets no box
    // The frame takes the place of the box, which is hidden just below.
    image_name_dia_->set_visible(true);
    if (edit_box_) {
        // Ends a running edit while the panel still exists, so a name typed just before the close
        // is committed as well.
        edit_box_->detach_with_ime();
        edit_box_->set_visible(false);
    }
    audio_->set_fade_out();
    music_->set_fade_out();
    set_list_fade_out(list_);
}
