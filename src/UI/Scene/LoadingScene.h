#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GameEx/Foundations/LevelStartRecord.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

namespace engine {
class LoadingBar;
class Timeline;
}  // namespace engine

// The screen between the hub and a level, used once for one transition. In level mode
// ("loading_0.csb", a tip picture) the level builds behind it and its bar follows the build's
// preload until the game scene takes over; in map mode ("loading.csb", a walking figure and a
// tip) the level that just ended is gone, 22 pictures of the hub preload, and the finish
// callback builds the hub.
//
//   auto loading = LoadingScene::create(LoadingScene::MAP);
//   loading->load_extern_scene_resource();
//   loading->set_load_finish_callback([] { ...build the hub and replace the scene... });
//   engine::Director::instance().replace_scene(loading.get());
//
// Each load starts 0.1 s after the scene has begun to run, with the purge: the level still
// held ends (through the navigator, its one owner) and unused textures are released.
class LoadingScene : public engine::Scene {
public:
    enum Type { MAP = 1, LEVEL = 2 };
    static constexpr double kStartDelay = 0.1;
    static constexpr const char* kTipPicture = "images/guide/guide_%d.png";

    static engine::Ptr<LoadingScene> create(int loading_type);
    explicit LoadingScene(int loading_type);
    ~LoadingScene() override;

    void load_game_scene_resource(const LevelStartRecord& record);
    void load_game_scene_tournament_resource(const LevelStartRecord& record);
    void load_extern_scene_resource();
    void set_load_finish_callback(std::function<void()> callback) { finish_callback_ = std::move(callback); }
    void remove_unuse_resource();

    int loading_type() const { return loading_type_; }
    // The bar, 0 to 100.
    double progress() const;
    // From the load's start until the scene is replaced: a preload whose length depends on the
    // backend's pace (and, in a window, on the reads), so touch scripts hold their clock.
    bool loading() const { return loading_; }
    engine::Widget* layout() const { return root_.get(); }
    // The hub's pictures that map mode preloads, in order.
    static const std::vector<std::string>& preload_pictures();

private:
    void start_after_delay(std::function<void()> work);
    void start_level(const LevelStartRecord& record);
    void start_map_preload();
    void set_bar(double percent);

    int loading_type_;
    engine::Ptr<engine::Widget> root_;
    engine::Ptr<engine::Timeline> timeline_;
    engine::LoadingBar* bar_ = nullptr;
    std::function<void()> finish_callback_;
    std::size_t pictures_done_ = 0;
    bool loading_ = false;
    // Picture reads may finish after the scene has gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
