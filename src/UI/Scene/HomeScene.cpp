/*
 * Takes the player from the start logo to the hub. The logo animation gives way to the title
 * screen, which runs the update check; success loads the game module and offers the login buttons,
 * failure offers a retry. A login then sets up the account, loads the cloud copy and passes
 * through the start hook before the hub replaces this scene. The steps are chained by callbacks,
 * so the login and later ones test alive_ before touching the scene, while the polling of the
 * update check is stopped by the destructor. The status band and the button group are shared by
 * these steps.
 */
#include "UI/Scene/HomeScene.h"

#include "GameEx/Foundations/Utils/FileManipulator.h"
#include "GameEx/Foundations/Utils/GlobalHelpers.h"
#include "SDK/Orka/Orka_Interface.h"
#include "UI/Layer/CommonPopupLayer.h"
#include "UI/Layer/MaskLayer.h"
#include "UI/Layer/ModalLayer.h"
#include "UI/Layer/WarningLayer.h"
#include "UI/Scene/ExternalScene.h"
#include "UI/Scene/SceneNavigator.h"
#include "UI/Widget/ButtonWrap.h"
#include "core/AccountManager.h"
#include "core/AppGlobals.h"
#include "core/GameInit.h"
#include "core/LayerManager.h"
#include "core/MusicManager.h"
#include "core/RPC.h"
#include "core/RemoteArchiveManager.h"
#include "core/ResourceManager.h"
#include "core/TradeManager.h"
#include "core/UiEffects.h"
#include "core/UpdateCheck.h"
#include "core/UpdateManager.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/base/Log.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Panel.h"

namespace {
constexpr const char* kHomeLayout = "home.csb";
constexpr const char* kUpdateWatchKey = "home_update_watch";
constexpr double kBandHeight = 90;
constexpr double kBandY = 180;  // the band's centre above the bottom edge
constexpr int kBandOpacity = 153;  // 60 %

engine::Scheduler& scheduler() { return engine::Director::instance().scheduler(); }

// Kept outside the scene, so it holds for later home scenes too until it is set again. 0 means no
// automatic login, so a guest login, which is also platform 0, cannot be requested this way.
int s_auto_login = 0;

engine::Widget* find(engine::Widget* root, const std::string& path) {
    return ModalLayer::layout_widget(root, kHomeLayout, path);
}
}  // namespace

engine::Ptr<HomeScene> HomeScene::create(int) { return engine::make<HomeScene>(); }

void HomeScene::set_auto_login(int platform) { s_auto_login = platform; }

HomeScene::HomeScene() {
    set_name(kNodeName);
    // The SDK's account switch logs out and comes back here to sign in anew.
    Orka_Interface::set_start_scene({[] {
                                         // Neither callback captures this scene, so both stay
                                         // usable after it is gone. The first compares node names,
                                         // and answers false when no scene is running.
                                         engine::Scene* running = engine::Director::instance().running_scene();
                                         return running && running->name() == kNodeName;
                                     },
                                     [] { SceneNavigator::instance().show_start_scene(); }});
    auto& director = engine::Director::instance();
    auto logo = engine::LayoutReader::load("startlogo.csb");
    logo_ = logo.root;
    logo_timeline_ = logo.timeline;
    logo_->set_content_size(director.visible_size());
    engine::Widget::update_layout(logo_.get());
    add_child(logo_.get(), 0);
    // Registered before play, so the closing event cannot be missed. The title is built before the
    // logo goes, which leaves no empty frame between them, and the logo_ member still holds the
    // node while its own timeline is calling.
    logo_timeline_->set_frame_event_callback([this](const std::string& name, int) {
        if (name != "start_end") return;
        show_title();
        logo_->remove_from_parent();
    });
    logo_timeline_->play("start", false);
}

// The polling callback captures a plain this, so it must not outlive the scene.
HomeScene::~HomeScene() { scheduler().unschedule(this, kUpdateWatchKey); }

// Cuts the RPC endpoint after its last slash: "a/b/rpc" gives "a/b/", and "rpc", which has no
// slash, gives "rpc/". The result ends in a slash unless there is no endpoint, when it is empty.
std::string HomeScene::update_endpoint() {
    auto endpoint = RPC::get_instance().endpoint();
    if (!endpoint) return "";
    const auto slash = endpoint->rfind('/');
    return slash == std::string::npos ? *endpoint + "/" : endpoint->substr(0, slash + 1);
}

void HomeScene::show_title() {
    auto& director = engine::Director::instance();
    const engine::Size visible = director.visible_size();
    if (auto music = ResourceManager::getInstance().getAudioPathByKey("Main_Scene_Music"))
        MusicManager::play_bg_music(*music, true);
    MusicManager::set_music_volume(kMusicVolume);
    platform_ = 0;

    auto background = engine::Panel::create();
    background->set_background({255, 224, 236, 255});
    background->set_anchor_point({0, 0});
    background->set_content_size(visible);
    add_child(background.get(), -1, "home_background");

    auto home = engine::LayoutReader::load(kHomeLayout);
    home_ = home.root;
    home_timeline_ = home.timeline;
    home_->set_content_size(visible);
    engine::Widget::update_layout(home_.get());
    add_child(home_.get(), 1);
    home_timeline_->goto_frame_and_pause(0);
    if (auto title = ResourceManager::getInstance().getSpineByKey("SPINE_TITLE", 1)) {
        title->set_position(visible.width / 2, visible.height * 0.62);
        title->set_animation(0, "title", false);
        // Queued on the same track, so the loop starts when the one-time opening ends; a second
        // set_animation would cut the opening off.
        title->add_animation(0, "title_cycle", true);
        add_child(title.get(), 0);
    }

    // The loading image and the login buttons are all children of this node, so hiding the group
    // hides them together.
    button_group_ = find(home_.get(), "node");
    find(home_.get(), "node/image_loading")->set_visible(false);
    // The cast to a reference throws std::bad_cast if the layout has another kind of widget here.
    dynamic_cast<engine::LoadingBar&>(*find(home_.get(), "node/image_loading/loadingbar")).set_percent(0);
    struct Button {
        const char* name;
        int platform;
        bool shown;
    };
    // All three buttons are wired, but only the guest button is made visible. The number is the
    // platform handed to start_login.
    for (const Button b : {Button{"button_guest", 0, true}, Button{"button_vireo", 1, false}, Button{"button_yoki", 2, false}}) {
        engine::Widget* widget = find(home_.get(), std::string("node/") + b.name);
        widget->set_visible(b.shown);
        auto wrap = ButtonWrap::create();
        wrap->wrap(widget, ButtonWrap::EASEIN);
        const int platform = b.platform;
        wrap->addTouchEndCallback([this, platform] {
            UiEffects::play("Click1_Audio");
            if (platform == 0) UiEffects::play("VOICE_mx");
            start_login(platform);
        });
    }

    auto band = engine::Panel::create();
    band->set_background({0, 0, 0, kBandOpacity});
    band->set_anchor_point({0, 0});
    band->set_content_size({visible.width, kBandHeight});
    // The anchor is the lower left corner, so the centre height is turned into a bottom edge: 180
    // - 90 / 2 = 135, and the band covers 135 to 225.
    band->set_position(0, kBandY - kBandHeight / 2);
    band->set_name("status_band");
    auto label = engine::Label::create("...", 36);
    label->set_position(visible.width / 2, kBandHeight / 2);
    band->add_child(label.get());
    add_child(band.get(), 2);
    band_ = band.get();
    band_label_ = label.get();
    band_->set_visible(false);

    // Comes last because the check hides the button group and its polling reads band_ and
    // band_label_ without testing them for null.
    start_update_check();
}

// Ignored until show_title has built the band. To hide the band but keep its words, callers pass
// band_text() back in.
void HomeScene::set_band(const std::string& text, bool shown) {
    if (!band_) return;
    // Scripts follow the band by this line (--verbose).
    if (shown && (!band_->visible() || band_label_->string() != text)) engine::logf_detail("status band: %s", text.c_str());
    // The text and visibility change only after the log test above, which compares the new values
    // with the old ones.
    band_label_->set_string(text);
    band_->set_visible(shown);
}

void HomeScene::show_buttons(bool shown) {
    if (button_group_) button_group_->set_visible(shown);
}

bool HomeScene::buttons_shown() const { return button_group_ && button_group_->visible(); }
bool HomeScene::band_shown() const { return band_ && band_->visible(); }
std::string HomeScene::band_text() const { return band_label_ ? band_label_->string() : ""; }

void HomeScene::start_update_check() {
    // The checker is made once and started again on a retry, so update_ stays the object that the
    // polling reads.
    if (!update_) update_ = std::make_unique<UpdateCheck>(UpdateManager::get_instance());
    update_->start(update_endpoint(), FileManipulator::getInstance().getPath());
    show_buttons(false);
    set_band(update_->band_text(), true);
    watch_update_check();
}

// The check reports through its own listeners; the scene follows its band text and outcome.
void HomeScene::watch_update_check() {
    scheduler().schedule(this, kUpdateWatchKey, [this](double) {
        // Only the words follow the check here; the band keeps whatever visibility it has.
        if (band_label_->string() != update_->band_text()) set_band(update_->band_text(), band_->visible());
        const auto outcome = update_->outcome();
        if (outcome == UpdateCheck::Outcome::Running || outcome == UpdateCheck::Outcome::NotStarted) return;
        // Stopped before the outcome is handled, so one result is acted on once. A retry schedules
        // the polling anew under the same key.
        scheduler().unschedule(this, kUpdateWatchKey);
        if (outcome == UpdateCheck::Outcome::Succeeded) on_update_succeeded();
        else on_update_failed();
    });
}

void HomeScene::on_update_succeeded() {
    GameInit& init = GameInit::getInstance();
    // The module is loaded and the game set up before the buttons appear, so no login can start
    // from them without it.
    init.load_game_module();
    init.init_game();
    init.start_guides();
    show_buttons(true);
    set_band(band_text(), false);
    // Takes the same path as a tap on a button, so the buttons just shown are hidden again.
    if (s_auto_login != 0) start_login(s_auto_login);
}

void HomeScene::on_update_failed() {
    auto popup = CommonPopupLayer::create();
    CommonPopupLayer* p = popup.get();
    popup->showMessage(UpdateCheck::kFailedTitle, UpdateCheck::kFailedText, UpdateCheck::kRetryButton,
                       [this, p] {
                           // The new check starts before the popup closes, since closing may
                           // release the popup and this callback with it. The popup is captured as
                           // a plain pointer, as a Ptr would make it own itself through its
                           // callback.
                           start_update_check();
                           p->close_self();
                       },
                       nullptr);
    // The check has hidden the login buttons, so a popup closed without a retry would leave the
    // player nothing to press.
    popup->disable_close();
}

void HomeScene::start_login(int platform) {
    // The tagged mask doubles as the lock: it is added below and removed by on_login_failed. After
    // a successful login it stays, so no second login can begin while the game is being entered.
    if (child_by_tag(kMaskTag)) return;  // a login is under way
    platform_ = platform;
    AccountManager& accounts = AccountManager::getInstance();
    // The driver for the chosen platform has to be in place before login is called on the manager.
    accounts.load_driver(AccountManager::make_driver(platform));
    if (platform == 0) TradeManager::getInstance().noSessionLogin();
    add_child(MaskLayer::create().get(), kMaskZOrder, kMaskTag);
    set_band(kBandLogin, true);
    // Mask, band and buttons are all set before the login call, so a failure reported at once
    // still finds them in place to undo.
    show_buttons(false);
    // The callbacks may come after the scene has gone. A weak pointer lets them notice that
    // without keeping anything of the scene alive.
    std::weak_ptr<bool> alive = alive_;
    accounts.login(
        [this, alive] {
            if (alive.expired()) return;
            AppGlobals::instance().set_player_id(AccountManager::getInstance().get_server_account());
            enter_game();
        },
        [this, alive] {
            if (!alive.expired()) on_login_failed();
        });
}

void HomeScene::on_login_failed() {
    // Removing the mask also opens the lock in start_login, so the player can try again.
    if (auto* mask = child_by_tag(kMaskTag)) remove_child(mask);
    show_buttons(true);
    set_band(band_text(), false);
    auto toast = WarningLayer::create();
    toast->set_text_string(kLoginFailed);
    LayerManager::getInstance().add_layer_to_scene(toast.get());
}

void HomeScene::enter_game() {
    GameInit::getInstance().init_account();
    std::weak_ptr<bool> alive = alive_;
    // The result is only logged: whatever its value, the start goes on to the hook.
    RemoteArchiveManager::getInstance().load([this, alive](int result) {
        if (alive.expired()) return;
        engine::logf_detail("cloud copy: %d", result);
        // The hub is not shown from here directly. The hook receives show_hub as "func", and the
        // hub appears when that function is called, which may be later, so the scene's life is
        // tested again inside it.
        engine::Value record = engine::Value::record(
            {{"func", engine::Value(engine::ValueFunction([this, alive](const engine::Args&) {
                  if (!alive.expired()) show_hub();
                  return engine::Value();
              }))}});
        HOOKABLE_CALL(engine::Value::list({engine::Value::record({{"name", kStartHook}})}), record);
    });
}

void HomeScene::show_hub() {
    engine::KeyValueStore::instance().set_bool(kHomeSceneInKey, true);
    // Made while this scene is still running, so the mask that create() adds lands on this scene
    // and blocks touches until the change.
    auto hub = ExternalScene::create();
    LayerManager::getInstance().clear_layer();
    hub->move_section_map();
    // A guest login or an unset platform both read as 0 and get no message. The message goes on
    // the hub because this scene is about to be replaced.
    if (AppGlobals::instance().login_platform().value_or(0) != 0) WarningLayer::show_on(hub.get(), kLoginSucceeded);
    // Kept as the last step, since the replaced scene may be released and its members should not
    // be used afterwards.
    engine::Director::instance().replace_scene(hub.get());
}
