/*
 * Keeps the maps shown outside a level in layer_vector_, newest last, and moves between them. The
 * entry operations build a map, put it on top and choose which form the bottom bar takes; the back
 * key works on that same top entry and tells a world map from a level map by its tag. A map is
 * held both by the vector and by the scene as a child, so the two have to change together. After
 * create() the stack is empty until an entry operation fills it.
 */
#include "UI/Scene/ExternalScene.h"

#include "UI/Layer/MapLayer.h"
#include "UI/Layer/MaskLayer.h"
#include "UI/Layer/ModalLayer.h"
#include "UI/Layer/SectionBottomLayer.h"
#include "UI/Layer/SectionLayer.h"
#include "UI/Layer/TopBarLayer.h"
#include "UI/Layer/WeeklyChallengeLayer.h"
#include "core/AppActivity.h"
#include "core/MusicManager.h"
#include "core/Player.h"
#include "core/ResourceManager.h"
#include "core/UIHelpers.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/ui/Panel.h"

namespace {
constexpr double kMusicVolume = 0.15;
constexpr double kEnterSectionDelay = 1.0;  // the finished section's map is seen before the finish story

}  // namespace

ExternalScene::ExternalScene() { set_name("ExternalScene"); }

engine::Ptr<ExternalScene> ExternalScene::create() {
    auto& director = engine::Director::instance();
    // The scene about to be replaced takes no more touches.
    if (auto* running = director.running_scene()) running->add_child(MaskLayer::create().get(), kMaskZOrder);
    auto hub = engine::make<ExternalScene>();
    auto background = engine::Panel::create();
    background->set_background({255, 236, 242, 255});
    background->set_anchor_point({0, 0});
    background->set_content_size(director.visible_size());
    hub->add_child(background.get(), -1, "hub_background");
    hub->add_child(TopBarLayer::create().get(), kBarZOrder);
    auto bar = SectionBottomLayer::create();
    hub->sectionBottomLayer = bar.get();
    hub->add_child(bar.get(), kBarZOrder);
    ExternalScene* self = hub.get();
    // The lambda holds a plain pointer, not a Ptr, so the listener does not itself keep the hub
    // alive.
    director.event_dispatcher().add_back_key_listener([self] { self->on_back_key(); }, self);
    return hub;
}

// Z order 0 puts the map above the background at -1 and below the bars at 1.
void ExternalScene::push_map(engine::Node* map) {
    layer_vector_.emplace_back(map);
    add_child(map, 0);
}

void ExternalScene::drop_section_map() {
    if (layer_vector_.empty() || layer_vector_.back()->tag() != KSectionTag) return;
    // Detached from the scene first, while the vector still holds the map; after pop_back there
    // would be no pointer left to detach it by.
    layer_vector_.back()->remove_from_parent();
    layer_vector_.pop_back();
}

SectionLayer* ExternalScene::push_scrolling_section_map() {
    auto world = SectionLayer::create();
    push_map(world.get());
    // Set before the caller starts the scroll on the returned map, so the end of the scroll cannot
    // be missed. The returned plain pointer stays valid because the stack owns the map.
    world->setScrollFinishCallback([this] { sectionBottomLayer->show_setting(); });
    return world.get();
}

void ExternalScene::move_section_map() { push_scrolling_section_map()->move_to_current_section(); }

void ExternalScene::add_section_map() {
    push_map(SectionLayer::create().get());
    // No scroll is started here, so the bar changes at once instead of in a scroll callback.
    sectionBottomLayer->show_setting();
}

MapLayer* ExternalScene::push_level_map(int section) {
    auto map = MapLayer::create(section);
    map->init_map(section);
    push_map(map.get());
    return map.get();
}

void ExternalScene::move_map(int section) {
    // Only a world map on top is dropped; a level map there stays below the new one.
    drop_section_map();
    push_level_map(section)->move_to_newest_level();
    sectionBottomLayer->show_back();
}

void ExternalScene::add_map(int section) {
    drop_section_map();
    MapLayer* map = push_level_map(section);
    map->scroll_to_level(Player::getInstance().get_player_current_level());
    sectionBottomLayer->show_back();
}

void ExternalScene::switch_to_level_info(int section, int level) {
    drop_section_map();
    auto map = MapLayer::create(section);
    // These fields are filled between create and init_map, so the map has them from its set-up on.
    // push_level_map runs both calls in one go and leaves no room for that.
    map->show_level_info = true;
    map->show_section = section;
    map->show_level = level;
    map->init_map(section);
    push_map(map.get());
    // A level with its walk to come leaves the flow to the walk.
    if (!map->walk_scheduled()) {
        // With no walk to serve the request, it is served here, and the flag is cleared first so
        // that the map no longer carries it as open.
        map->show_level_info = false;
        map->add_level_info_layer(section, level);
    }
    sectionBottomLayer->show_back();
}

void ExternalScene::switch_to_level_info_without_show(int section, int /*level*/) {
    drop_section_map();
    push_level_map(section);
    sectionBottomLayer->show_back();
}

void ExternalScene::move_and_enter_section_map(int section, int level) {
    MapLayer* finished = push_level_map(section - 1);
    finished->scroll_to_level(Player::getInstance().get_player_current_level());
    // The wait belongs to the finished map: the back key may take that map away before it ends,
    // and the world map shown then plays the unlock by itself.
    run_after(finished, kEnterSectionDelay, [this, finished, section, level] {
        finished->show_finish_dialog(level - 1, [this, section, level] {
            // While the finished level map is on top this removes nothing. For section 4 the stack
            // goes from [level map 3] to [level map 3, world map].
            drop_section_map();
            push_scrolling_section_map()->move_and_enter_section(section, level);
        });
    });
}

void ExternalScene::back_scene() {
    if (layer_vector_.empty()) return;
    engine::Node* top = layer_vector_.back().get();
    // Only the top entry decides. From [level map 3, level map 4] one step gives [level map 3,
    // world map], and the next step quits, even though a map still lies below.
    if (top->tag() == KMapTag) {
        top->remove_from_parent();
        layer_vector_.pop_back();
        add_section_map();
    } else if (top->tag() == KSectionTag) {
        AppActivity::game_exit();
    }
}

// One press does one thing: whichever of the dialog, the weekly hub or the map stack answers first
// ends the handling.
void ExternalScene::on_back_key() {
    if (ModalLayer::close_top_layer()) return;
    // The weekly hub shown on the way back from a run has no stack entry, yet it covers the map:
    // back closes it as its close button does rather than quitting from under it.
    if (auto* weekly = dynamic_cast<WeeklyChallengeLayer*>(child_by_name("WeeklyChallengeLayer"))) {
        weekly->close_self();
        return;
    }
    back_scene();
}

void ExternalScene::play_bg_music() {
    if (auto path = ResourceManager::getInstance().getAudioPathByKey("Main_Scene_Music"))
        MusicManager::play_bg_music(*path, true);
    // Set even when no music path was found, so the volume does not depend on the lookup.
    MusicManager::set_music_volume(kMusicVolume);
}

void ExternalScene::add_mask_layer() {
    // At most one mask carries the tag, so two adds are undone by a single remove.
    if (child_by_tag(kMaskTag)) return;
    add_child(MaskLayer::create().get(), kMaskZOrder, kMaskTag);
}

void ExternalScene::remove_mask_layer() {
    if (auto* mask = child_by_tag(kMaskTag)) remove_child(mask);
}

// on_back_key looks this child up by name, yet no name is passed here, so the layer has to bring
// its own.
void ExternalScene::add_WeeklyChallengeLayer() { add_child(WeeklyChallengeLayer::create().get(), kWeeklyZOrder); }
